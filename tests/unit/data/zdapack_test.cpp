// The archive tool as modders and the asset build use it, checked against the game's reader.

#include "data/gp_zdaindex.h"
#include "data/winzda.h"

#include "../support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

const std::string zdapack = std::string(QUOBB_BUILD) + "/tools/zdapack";

// Runs the tool with arguments that are already quoted; its exit status, its standard output.
int run(const std::string &arguments, std::string *output = nullptr) {
    // popen hands the line to a shell, which is why paths need quoting. Error text is dropped to
    // keep expected refusals out of the test output.
    FILE *pipe = popen((zdapack + " " + arguments + " 2>/dev/null").c_str(), "r");
    if (!pipe) return -1;
    std::string text;
    char buffer[256];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        text.append(buffer, n);
    // The output is read to its end first; closing the pipe early could stop the tool with SIGPIPE
    // and change its status.
    int status = pclose(pipe);
    if (output) *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Single quotes keep spaces and shell signs literal; the path itself must not contain a single
// quote.
std::string quoted(const std::filesystem::path &path) {
    return "'" + path.string() + "'";
}

struct Sample {
    std::string name;
    std::string bytes;
};

// Covers one byte, a short text, a picture of at least 400 KiB with runs of up to six zeros that
// compress well, and 150 KiB of noise that hardly compresses. The fixed seed gives the same noise
// in each run.
std::vector<Sample> assortedFiles() {
    std::mt19937 random(7);
    std::string noise(150 * 1024, '\0');
    for (char &byte : noise)
        byte = static_cast<char>(random());
    std::string picture;
    for (int i = 0; picture.size() < 400 * 1024; i++)
        picture += static_cast<char>(i % 251) + std::string(i % 7, '\0');
    return {{"one.bin", "\x7f"}, {"few.txt", "RING"}, {"title.bmp", picture}, {"noise.raw", noise}};
}

TEST(Zdapack, RoundTripThroughTheGameReaderListAndExtract) {
    ScratchDir dir;
    const auto samples = assortedFiles();
    std::string sources;
    for (const Sample &s : samples) {
        writeFile(dir.path() / "src" / s.name, s.bytes);
        sources += " " + quoted(dir.path() / "src" / s.name); // absolute, as the asset build passes them
    }
    // The scratch folder is the working directory, so data/gfx.zda and the absolute path given to
    // create name the same file.
    std::filesystem::create_directory("data");
    ASSERT_EQ(run("create " + quoted(dir.path() / "data/gfx.zda") + sources), 0);

    openArchives();
    for (const Sample &s : samples) {
        // The loader takes name and extension separately: title.bmp is asked for as title and bmp.
        std::string stem = s.name.substr(0, s.name.find('.'));
        int size = 0;
        unsigned char *content =
            loadZDAFile(ZDA_GFX, stem.c_str(), s.name.substr(stem.size() + 1).c_str(), &size);
        ASSERT_NE(content, nullptr) << s.name;
        EXPECT_EQ(std::string(reinterpret_cast<char *>(content), size), s.bytes) << s.name;
        std::free(content);
    }
    closeArchives();

    std::string listing;
    ASSERT_EQ(run("list data/gfx.zda", &listing), 0);
    // Entries are listed in the order given to create, with their unpacked size and without the
    // source folder.
    std::string expected;
    for (const Sample &s : samples)
        expected += s.name + " " + std::to_string(s.bytes.size()) + "\n";
    EXPECT_EQ(listing, expected);

    ASSERT_EQ(run("extract data/gfx.zda all"), 0);
    for (const Sample &s : samples)
        EXPECT_EQ(readFile("all/" + s.name), s.bytes) << s.name;

    ASSERT_EQ(run("extract data/gfx.zda some few.txt"), 0);
    EXPECT_EQ(readFile("some/few.txt"), "RING");
    EXPECT_FALSE(std::filesystem::exists("some/one.bin"));
    EXPECT_NE(run("extract data/gfx.zda some missing.txt"), 0);
}

TEST(Zdapack, RefusesWhatTheFormatCannotHoldAndKeepsTheOldArchive) {
    ScratchDir dir;
    writeFile("a/ok.bin", "ok");
    writeFile("b/ok.bin", "other");
    writeFile("empty.bin", "");
    writeFile(std::string(39, 'n'), "fits");
    writeFile(std::string(40, 'n'), "too long");
    // A name of 39 characters is the longest that leaves room for its terminator in the 40-byte
    // field.
    ASSERT_EQ(run("create old.zda a/ok.bin " + std::string(39, 'n')), 0);
    const std::string before = readFile("old.zda");

    // In turn: two sources with the same base name, an empty file, a missing file and the overlong
    // name. Each must fail and leave the old archive identical byte for byte.
    for (const char *files :
         {"a/ok.bin b/ok.bin", "empty.bin", "missing.bin", "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"}) {
        EXPECT_EQ(run(std::string("create old.zda ") + files), 1) << files;
        EXPECT_EQ(readFile("old.zda"), before) << files;
    }
    // Status 2 marks a wrong command line, 1 an operation that failed.
    EXPECT_EQ(run("create"), 2);
    EXPECT_EQ(run("list empty.bin"), 1);
}

TEST(Zdapack, ExtractKeepsEntriesInsideTheTargetFolder) {
    ScratchDir dir;
    writeFile("evil.bin", "payload");
    ASSERT_EQ(run("create planted.zda evil.bin"), 0);
    // Rename the entry in place to one that climbs out of the target folder.
    std::string archive = readFile("planted.zda");
    // The first entry's name follows the preamble directly. Both names take 9 bytes with their
    // terminator, so no size or offset moves.
    archive.replace(GP_ZDA_PREAMBLE_SIZE, 9, std::string("../x.bin\0", 9));
    writeFile("planted.zda", archive);

    EXPECT_EQ(run("extract planted.zda inside"), 1);
    // From the folder inside, ../x.bin would land in the working directory, so that is where to
    // look.
    EXPECT_FALSE(std::filesystem::exists("x.bin"));
}

} // namespace
