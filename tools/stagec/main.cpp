// stagec: the stage compiler.
//   stagec STAGE.txt OUT.bin               text (rows of characters and a legend) to a stage file
//   stagec --decompile STAGE.bin OUT.txt   a stage file back to text, to edit any stage
// The text format is explained in world/stagetext.h.

#include "world/stagefile.h"
#include "world/stagetext.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Binary mode hands over the bytes unchanged, which stage files need. An empty file gives an empty
// string, not nullopt, and is left for the parser to judge.
std::optional<std::string> readFile(const char *path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "stagec: cannot read %s\n", path);
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool writeFile(const char *path, const std::string &bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Neither opening nor writing is checked on its own: a failure in either leaves the stream in
    // a failed state, which shows here once the buffer has been flushed.
    if (out.flush()) return true;
    std::fprintf(stderr, "stagec: cannot write %s\n", path);
    return false;
}

// The output is opened only after the text has parsed, so a faulty description leaves an existing
// OUT.bin untouched.
int compile(const char *in, const char *out) {
    const std::optional<std::string> text = readFile(in);
    if (!text) return 1;
    std::string why;
    const std::optional<Stage> stage = parseStageText(*text, &why);
    if (!stage) {
        std::fprintf(stderr, "stagec: %s: %s\n", in, why.c_str());
        return 1;
    }
    const std::vector<uint8_t> bytes = writeStage(*stage);
    return writeFile(out, std::string(bytes.begin(), bytes.end())) ? 0 : 1;
}

int decompile(const char *in, const char *out) {
    const std::optional<std::string> bytes = readFile(in);
    if (!bytes) return 1;
    std::string why;
    const std::optional<Stage> stage =
        parseStage({reinterpret_cast<const uint8_t *>(bytes->data()), bytes->size()}, &why);
    if (!stage) {
        std::fprintf(stderr, "stagec: %s: %s\n", in, why.c_str());
        return 1;
    }
    const std::optional<std::string> text = writeStageText(*stage);
    if (!text) {
        std::fprintf(stderr,
                     "stagec: %s: holds more different tiles than there are characters to show them\n", in);
        return 1;
    }
    return writeFile(out, *text) ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    // A first argument starting with '-' is not taken for a file name, so a mistyped option gets
    // the usage text and status 2, while failures in the work itself return 1.
    if (argc == 3 && argv[1][0] != '-') return compile(argv[1], argv[2]);
    if (argc == 4 && std::string(argv[1]) == "--decompile") return decompile(argv[2], argv[3]);
    std::fprintf(stderr, "usage: stagec STAGE.txt OUT.bin\n       stagec --decompile STAGE.bin OUT.txt\n");
    return 2;
}
