// The stage picture tool draws a whole stage with the game's own tiles from the built
// archive, and a run's path over it from the game's own world.

#include "../support/scratch_dir.h"
#include "common/art.h"
#include "common/sheets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

const std::string build = QUOBB_BUILD;

// Compiles the meadow fixture and draws it, with the run in run.input when withRun is set;
// returns the tool's exit status.
int drawMeadow(bool withRun) {
    const std::string compile = build + "/tools/stagec " + QUOBB_FIXTURES "/stages/meadow.txt meadow.bin";
    EXPECT_EQ(std::system(compile.c_str()), 0);
    const std::string draw = build + "/tools/stagepic --data " + build + " meadow.bin meadow.bmp" +
                             (withRun ? " run.input" : "") + " > out.txt";
    return WEXITSTATUS(std::system(draw.c_str()));
}

// Every pixel the sheet's cell covers shows in the picture at (x, y).
void expectCell(const art::Image &picture, int cell, int x, int y) {
    const art::SheetLayout layout = *art::sheetLayout("blocks");
    const art::Image tile = art::cutCell(layout, art::readBmp(build + "/assets/blocks.bmp"), cell);
    int covered = 0;
    for (int j = 0; j < 16; j++)
        for (int i = 0; i < 16; i++) {
            if (tile.at(i, j) == art::MAGENTA) continue;
            covered++;
            ASSERT_EQ(picture.at(x + i, y + j), tile.at(i, j))
                << "cell " << cell << " pixel " << i << "," << j;
        }
    EXPECT_GT(covered, 0);
}

TEST(StagePicture, DrawsTheWholeStageWithTheGamesTiles) {
    ScratchDir dir;
    ASSERT_EQ(drawMeadow(false), 0);
    const art::Image picture = art::readBmp("meadow.bmp");
    ASSERT_EQ(picture.width, 30 * 16); // every column, not just the first screen
    ASSERT_EQ(picture.height, 192);
    expectCell(picture, 21, 0, 9 * 16);        // the ground under the start
    expectCell(picture, 21, 28 * 16, 11 * 16); // ... and in the second screen
    expectCell(picture, 24, 1 * 16, 8 * 16);   // the figure at its start
}

TEST(StagePicture, DrawsARunsPathAndWhereItWasLost) {
    ScratchDir dir;
    ASSERT_EQ(drawMeadow(false), 0);
    const art::Image stage = art::readBmp("meadow.bmp");
    writeFile("run.input", "right x90\n"); // into the spike pit beyond the start
    EXPECT_EQ(drawMeadow(true), 1);
    EXPECT_NE(readFile("out.txt").find("the figure is lost at frame"), std::string::npos)
        << readFile("out.txt");
    const art::Image run = art::readBmp("meadow.bmp");
    ASSERT_EQ(run.width, stage.width);
    // What the run added: a white dot each frame from the start to the pit, and the red
    // cross in the pit; nothing beyond it.
    auto added = [&](art::Rgb colour, int left, int right) {
        int n = 0;
        for (int x = left; x < right; x++)
            for (int y = 0; y < run.height; y++)
                n += run.at(x, y) != stage.at(x, y) && run.at(x, y) == colour;
        return n;
    };
    EXPECT_GT(added({255, 255, 255}, 16, 7 * 16), 80);
    EXPECT_GT(added({255, 0, 0}, 6 * 16, 10 * 16), 20);
    EXPECT_EQ(added({255, 255, 255}, 11 * 16, run.width), 0);
}

} // namespace
