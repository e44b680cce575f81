/*
 * Checks the text form of stages: parseStageText turns drawn rows and legend lines into tiles or
 * an error with its position, and writeStageText goes the other way. A stage needs exactly 12 rows
 * of equal length. Reading back what was written must give the same tiles.
 */
#include "world/stagetext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string rows(int count, const std::string &row) {
    std::string text;
    for (int i = 0; i < count; i++)
        text += row + "\n";
    return text;
}

TEST(StageText, ReadsRowsWithTheDefaultLegendAndLegendLines) {
    // Nine rows here and three after the blank line make the twelve; comment, legend and blank
    // lines do not count as rows.
    const std::string text = "# a comment\n"
                             "legend X 100\n" // overrides the plain wall
                             "legend q 200\n" +
                             rows(9, "....") +
                             "\r\n" // blank lines and CRLF endings are fine
                             "@.q.\r\n"
                             "..oD\n"
                             "XXXX\n";
    std::string why;
    auto stage = parseStageText(text, &why);
    ASSERT_TRUE(stage) << why;
    EXPECT_EQ(stage->columns(), 4);
    EXPECT_EQ(stage->at(0, 9), 65);
    EXPECT_EQ(stage->at(2, 9), 200);
    EXPECT_EQ(stage->at(2, 10), 41);
    EXPECT_EQ(stage->at(3, 10), 27);
    EXPECT_EQ(stage->at(1, 11), 100);
    EXPECT_EQ(stage->at(1, 0), 0);
}

// Positions start at 1 and count all lines of the text, comments included. A row that is too long
// is reported at its first extra character, one that is too short just past its end, and a missing
// row at the last line. In a legend line, column 8 is the character and 10 the number.
TEST(StageText, ErrorsNameLineAndColumn) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {rows(11, "...") + "..&\n", "line 12, column 3: '&' is not in the legend"},
        {rows(5, "...") + "....\n" + rows(6, "..."), "line 6, column 4: every row must be 3 columns long"},
        {rows(5, "...") + "..\n" + rows(6, "..."), "line 6, column 3: every row must be 3 columns long"},
        {rows(13, "..."), "line 13, column 1: a stage has only 12 rows"},
        {"# only eleven\n" + rows(11, "..."), "line 12, column 1: a stage needs 12 rows, found 11"},
        {"legend # 4\n" + rows(12, "."),
         "line 1, column 8: a legend line needs a printable character other than '#'"},
        {"legend q\n" + rows(12, "."),
         "line 1, column 9: a legend line needs a space and a tile number after the character"},
        {"legend q 256\n" + rows(12, "."), "line 1, column 10: the tile number must be 0 to 255"},
        {"legend q 1x\n" + rows(12, "."), "line 1, column 10: the tile number must be 0 to 255"},
        {rows(1, std::string(65537, '.')), "line 1, column 65537: a stage has at most 65536 columns"},
    };
    for (const auto &c : cases) {
        std::string why;
        EXPECT_FALSE(parseStageText(c.text, &why));
        EXPECT_EQ(why, c.error);
    }
}

TEST(StageText, AnyStageTurnsIntoTextThatReadsBack) {
    Stage stage;
    stage.tiles.resize(30 * 12);
    // i % 80 comes first, so the values are the multiples of 3 from 0 to 237, more than the
    // default legend covers.
    for (size_t i = 0; i < stage.tiles.size(); i++)
        stage.tiles[i] = static_cast<uint8_t>(i % 80 * 3); // 80 tiles
    const auto text = writeStageText(stage);
    ASSERT_TRUE(text);
    std::string why;
    const auto back = parseStageText(*text, &why);
    ASSERT_TRUE(back) << why << "\n" << *text;
    EXPECT_EQ(back->tiles, stage.tiles);
    EXPECT_NE(text->find("legend "), std::string::npos);
}

// Comparing the text itself shows that each tile gets its default character back and that no
// legend line is added.
TEST(StageText, RoleTilesNeedNoLegendLines) {
    const std::string art = rows(8, "......") + "....Dd\n" + "@.o^Ee\n" + "XXXXXX\n" + "XXXXXX\n";
    const auto stage = parseStageText(art);
    ASSERT_TRUE(stage);
    EXPECT_EQ(writeStageText(*stage), art);
}

TEST(StageText, TooManyDifferentTilesCannotBeShown) {
    Stage stage;
    // 264 tiles, enough for the cast to run through all byte values. Printable characters without
    // the blank and '#' number 93.
    stage.tiles.resize(22 * 12);
    for (size_t i = 0; i < stage.tiles.size(); i++)
        stage.tiles[i] = static_cast<uint8_t>(i);
    EXPECT_FALSE(writeStageText(stage)); // 256 different tiles, 93 characters
}

} // namespace
