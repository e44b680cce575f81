// mksfx: synthesises a sound effect from its description into a WAV file.
//   mksfx DESCRIPTION OUT.wav
// The description format is explained in common/sfx.h.

#include "common/sfx.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mksfx DESCRIPTION OUT.wav\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mksfx: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    const std::optional<sfx::Effect> effect =
        sfx::parse(text.str(), std::filesystem::path(argv[1]).filename().string(), error);
    if (!effect) {
        std::fprintf(stderr, "mksfx: %s\n", error.c_str());
        return 1;
    }
    const std::vector<uint8_t> bytes = wav::encode(sfx::render(*effect));
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    if (!out.flush()) {
        std::fprintf(stderr, "mksfx: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
