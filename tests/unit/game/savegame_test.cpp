/*
 * Checks that progress survives the trip through savegame.dat and that a damaged record is
 * refused. completeStage puts the game in the state it has after a stage and saves; loadGame then
 * gives the stage back, or 0 for a file that is absent, short or altered. The file tests each work
 * in a fresh ScratchDir, while the limits of the format are tried directly on the 32-bit word with
 * encodeSave and decodeSave.
 */
#include "base/gamestate.h"
#include "data/le32.h"
#include "game/savegame.h"

#include "../support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

void completeStage(int stage) {
    level = stage + 1; // the game has moved on to the next stage when it saves
    saveGame();
}

TEST(SaveGame, EveryRecordedStageReadsBack) {
    ScratchDir dir;
    EXPECT_EQ(loadGame(), 0); // no file yet
    for (int stage = 1; stage <= 9; stage++) {
        completeStage(stage);
        EXPECT_EQ(saved, stage);
        EXPECT_EQ(readFile("savegame.dat").size(), 4u);
        EXPECT_EQ(loadGame(), stage);
    }
}

TEST(SaveGame, SuccessiveSavesDifferButMeanTheSame) {
    ScratchDir dir;
    // A fixed seed makes whatever the two saves draw from rand the same in every run.
    std::srand(1);
    completeStage(4);
    const std::string first = readFile("savegame.dat");
    completeStage(4);
    EXPECT_NE(readFile("savegame.dat"), first);
    EXPECT_EQ(loadGame(), 4);
}

TEST(SaveGame, AnySingleChangedByteInvalidatesTheFile) {
    ScratchDir dir;
    completeStage(3);
    const std::string good = readFile("savegame.dat");
    writeFile("savegame.dat", std::string(good).replace(2, 1, 1, static_cast<char>(good[2] ^ 0x40)));
    EXPECT_EQ(loadGame(), 0);
    // Every other change to every byte, checked on the word itself.
    uint32_t word = readLE32(reinterpret_cast<const unsigned char *>(good.data()));
    ASSERT_EQ(decodeSave(word), 3);
    for (int at = 0; at < 4; at++)
        for (uint32_t flip = 1; flip < 256; flip++)
            ASSERT_EQ(decodeSave(word ^ flip << (8 * at)), 0) << "byte " << at << " xor " << flip;
}

TEST(SaveGame, OnlyTheFirstFourBytesCount) {
    ScratchDir dir;
    completeStage(7);
    const std::string good = readFile("savegame.dat");
    writeFile("savegame.dat", good.substr(0, 3));
    EXPECT_EQ(loadGame(), 0);
    writeFile("savegame.dat", good + "x");
    EXPECT_EQ(loadGame(), 7);
}

// Stages 1 to 10 decode, and of the keys 0 and 0xFFFF are refused while their neighbours 1 and
// 0xFFFE pass.
TEST(SaveWord, RejectsForbiddenKeysAndStagesOutOfRange) {
    EXPECT_EQ(decodeSave(encodeSave(10, 1234)), 10); // the last stage is readable though never written
    EXPECT_EQ(decodeSave(encodeSave(0, 1234)), 0);
    EXPECT_EQ(decodeSave(encodeSave(11, 1234)), 0);
    EXPECT_EQ(decodeSave(encodeSave(5, 0)), 0);
    EXPECT_EQ(decodeSave(encodeSave(5, 0xFFFF)), 0);
    EXPECT_EQ(decodeSave(encodeSave(5, 1)), 5);
    EXPECT_EQ(decodeSave(encodeSave(5, 0xFFFE)), 5);
}

TEST(SaveGame, UnwritableFileStillUpdatesSaved) {
    ScratchDir dir;
    completeStage(2);
    const std::string before = readFile("savegame.dat");
    // A directory under the temporary file's name makes the save fail before savegame.dat is
    // touched, so memory says 5 while the file still says 2.
    std::filesystem::create_directory("savegame.dat.tmp");
    completeStage(5);
    EXPECT_EQ(saved, 5);
    EXPECT_EQ(readFile("savegame.dat"), before);
    EXPECT_EQ(loadGame(), 2);
}

} // namespace
