// Compiles stage texts into stage files for the stage targets' seeds: without the shipped
// stages the fuzzer never grows an input as wide as a real stage.
//   stage_seeds OUT-FOLDER STAGE.txt...
#include "world/stagefile.h"
#include "world/stagetext.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char **argv) {
    if (argc < 2) return std::fprintf(stderr, "usage: stage_seeds OUT-FOLDER STAGE.txt...\n"), 2;
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    for (int i = 2; i < argc; i++) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        std::string why;
        const auto stage = parseStageText(text, &why);
        if (!stage) return std::fprintf(stderr, "%s: %s\n", argv[i], why.c_str()), 1;
        const auto bytes = writeStage(*stage);
        const auto name = std::filesystem::path(argv[i]).stem().string() + ".bin";
        std::ofstream(out / name, std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    }
    return 0;
}
