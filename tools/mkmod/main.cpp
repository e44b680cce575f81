// mkmod: turns a text score into a four-channel tracker module.
//   mkmod SCORE OUT.mod [--wav OUT.wav [SECONDS]]
// Scores may include files that sit beside them (shared instruments, say). --wav also
// plays the module through the game's mixer into a WAV file, for listening and measuring;
// it plays once through, or SECONDS long with looping.

#include "common/modrender.h"
#include "common/modscore.h"

#include <cstdlib>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::optional<std::string> readText(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool writeFile(const char *path, const std::vector<uint8_t> &bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    if (out.flush()) return true;
    std::fprintf(stderr, "mkmod: cannot write %s\n", path);
    return false;
}

int usage() {
    std::fprintf(stderr, "usage: mkmod SCORE OUT.mod [--wav OUT.wav [SECONDS]]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 3 || argc > 6 || argc == 4 || (argc >= 5 && std::string(argv[3]) != "--wav")) return usage();
    const std::filesystem::path scorePath = argv[1];
    const std::optional<std::string> score = readText(scorePath);
    if (!score) {
        std::fprintf(stderr, "mkmod: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::filesystem::path folder = scorePath.parent_path();
    std::string error;
    const std::optional<mod::Module> module = mod::parseScore(
        *score, scorePath.filename().string(), [&](std::string_view name) { return readText(folder / name); },
        error);
    if (!module) {
        std::fprintf(stderr, "mkmod: %s\n", error.c_str());
        return 1;
    }
    const std::vector<uint8_t> bytes = mod::writeModule(*module);
    if (!writeFile(argv[2], bytes)) return 1;
    if (argc >= 5) {
        const double seconds = argc == 6 ? std::atof(argv[5]) : 600;
        if (seconds <= 0) return usage();
        std::string renderError;
        const std::optional<mod::Rendering> rendering =
            mod::renderModule(bytes, seconds, argc == 6 ? -1 : 1, renderError);
        if (!rendering) {
            std::fprintf(stderr, "mkmod: cannot play the module: %s\n", renderError.c_str());
            return 1;
        }
        mod::Rendering heard = *rendering;
        if (heard.finishedAt >= 0) heard.samples.resize(size_t(heard.finishedAt) * 2);
        if (!writeFile(argv[4], mod::wavFile(heard))) return 1;
    }
    return 0;
}
