/*
 * Checks the binary stage format both ways: two header bytes, low byte first, holding the column
 * count minus one, then 12 tile bytes per column, top to bottom. Refused input gives an empty
 * result and a reason.
 */
#include "world/stagefile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(StageFile, HeaderCountsColumnsMinusOne) {
    std::vector<uint8_t> one(2 + 12, 7);
    one[0] = 0x00;
    one[1] = 0x00;
    auto stage = parseStage(one);
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->columns(), 1);
    EXPECT_EQ(stage->at(0, 11), 7);

    std::vector<uint8_t> wide(2 + 320 * 12 + 5, 0); // bytes after the tiles are ignored
    // 0x3F and 0x01 make 0x013F, which is 319 and so means 320 columns.
    wide[0] = 0x3F;
    wide[1] = 0x01;
    wide[2 + 319 * 12 + 11] = 41;
    stage = parseStage(wide);
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->columns(), 320);
    EXPECT_EQ(stage->at(319, 11), 41);
}

TEST(StageFile, RefusesBytesThatCannotBeAStage) {
    const std::vector<std::vector<uint8_t>> bad = {
        {},
        {0x00},
        {0x00, 0x00, 1, 2, 3},          // one column needs 12 bytes
        {0xFF, 0xFF, 0, 0, 0, 0, 0, 0}, // 65536 columns announced
    };
    for (const auto &bytes : bad) {
        std::string why;
        EXPECT_FALSE(parseStage(bytes, &why)) << bytes.size() << " bytes";
        EXPECT_FALSE(why.empty());
    }
}

// The tile values run from 0 to 245 without repeating, so a swapped or shifted tile would show up
// in the comparison.
TEST(StageFile, WritesWhatItReads) {
    Stage stage;
    stage.tiles.resize(3 * 12);
    for (size_t i = 0; i < stage.tiles.size(); i++)
        stage.tiles[i] = static_cast<uint8_t>(i * 7);
    const std::vector<uint8_t> bytes = writeStage(stage);
    ASSERT_EQ(bytes.size(), 2u + 36);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[1], 0);
    const auto back = parseStage(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->tiles, stage.tiles);
}

} // namespace
