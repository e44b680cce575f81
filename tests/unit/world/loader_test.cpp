#include "fixture.h"

#include "base/gamestate.h"
#include "world/actors.h"
#include "world/defines.h"
#include "world/loader.h"
#include "world/map.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// A row of `width` empty cells with characters placed at columns: {{column, char}, ...}.
std::string row(int width, std::initializer_list<std::pair<int, char>> cells = {}) {
    std::string text(width, '.');
    for (auto [column, symbol] : cells)
        text[column] = symbol;
    return text;
}

int activeMonsters() {
    int count = 0;
    for (const Monster &monster : monst)
        count += monster.active;
    return count;
}

TEST(LoadStage, StartMarkers) {
    const struct {
        const char *what;
        std::vector<std::string> rows;
        int stage;
        int startx, starty;
    } cases[] = {
        {"the later column wins", {"..@.", ".@..", "XXXX"}, 1, 32, 144},
        {"the lower cell of a column wins", {".@..", ".@..", "XXXX"}, 1, 16, 160},
        {"any picture of the figure", {"...y", ".@..", "XXXX"}, 1, 48, 144},
        {"idle picture in a stage", {"@...", "..i.", "XXXX"}, 3, 32, 160},
        {"idle picture is scenery on the title", {"....", "..i.", "XXXX"}, 0, 16, 100},
        {"no marker", {"....", "....", "XXXX"}, 1, 16, 100},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(loadPicture(c.rows, "legend y 3\nlegend i 24", c.stage)) << c.what;
        EXPECT_EQ(startx, c.startx) << c.what;
        EXPECT_EQ(starty, c.starty) << c.what;
        for (int r = 0; r < MAP_ROWS; r++) {
            const std::string live = mapRow(r);
            EXPECT_EQ(live.find_first_of("@"), std::string::npos) << c.what;
            EXPECT_EQ(live.find("{3}"), std::string::npos) << c.what;
            EXPECT_EQ(live.find("{24}") != std::string::npos, c.stage == 0 && r == 10) << c.what;
        }
    }
}

TEST(LoadStage, RestartAtACheckpoint) {
    // Stars at columns 5, 29 and 35; the checkpoint at column 30 is the start.
    const std::vector<std::string> rows = {
        row(60, {{5, 'o'}, {29, 'o'}, {35, 'o'}, {58, 'D'}, {59, 'd'}}),
        row(60, {{2, '@'}, {30, 'F'}, {58, 'E'}, {59, 'e'}}),
        row(60, {{0, 'X'}}),
    };
    freshStart();
    setStart(480, 160, 1);
    ASSERT_TRUE(enterStage(picture(rows)));
    EXPECT_EQ(startx, 480);
    EXPECT_EQ(starty, 160);
    EXPECT_EQ(getBlock(2, 10), 0); // the map's own start marker is gone
    EXPECT_EQ(getBlock(30, 10), TILE_CHECKPOINT_TAKEN);
    EXPECT_EQ(getOriBlock(30, 10), TILE_CHECKPOINT_TAKEN);
    EXPECT_EQ(stars, 2); // column 5 lies behind the view
    EXPECT_EQ(stars0, 2);
    EXPECT_EQ(getBlock(5, 9), TILE_STAR);
    EXPECT_EQ(step, 464);
    EXPECT_EQ(checkpoint, 0);
}

TEST(LoadStage, StarsShutTheDoorInBothMaps) {
    ASSERT_TRUE(loadPicture({"..o.Dd", "....Ee", "XXXXXX"}));
    EXPECT_EQ(door, 4 * 12 + 9);
    EXPECT_EQ(stars, 1);
    for (const int *map : {mapData, mapOri}) {
        EXPECT_EQ(mapRow(9, map), "..o.{38}{39}");
        EXPECT_EQ(mapRow(10, map), "....{58}{59}");
    }

    ASSERT_TRUE(loadPicture({"....Dd", "....Ee", "XXXXXX"}));
    EXPECT_EQ(stars, 0);
    EXPECT_EQ(mapRow(9), "....Dd");
}

TEST(LoadStage, DoorCellsOutsideTheStageAreLeftOut) {
    // A door in the last column and one in the bottom row: no cell beyond the stage is
    // written, and the bottom row does not wrap into the next column's top.
    ASSERT_TRUE(loadPicture({"o..D", "...."}));
    EXPECT_EQ(mapRow(10), "o..{38}");
    EXPECT_EQ(mapRow(11), "...{58}");

    ASSERT_TRUE(loadPicture({"X...", "..X.", "oD.X"}));
    EXPECT_EQ(mapRow(11), "o{38}{39}X");
    EXPECT_EQ(mapRow(0), "....");
    EXPECT_EQ(mapRow(1), "....");
}

TEST(LoadStage, StarsWithoutADoorOfItsOwnCannotBePlayed) {
    freshStart();
    door = 5000; // left from a longer stage
    EXPECT_FALSE(enterStage(picture({"..o.", "XXXX"})));
}

TEST(LoadStage, AtMostSixtyFourPlatforms) {
    // 70 platform markers in column-major order, then a star and a door the scan never
    // reaches.
    Stage stage;
    stage.tiles.assign(6 * 12, TILE_PLATFORM);
    stage.tiles[70] = TILE_STAR;
    stage.tiles[71] = TILE_DOOR;
    freshStart();
    door = 7;
    ASSERT_TRUE(enterStage(stage));
    EXPECT_EQ(pcount, 64);
    EXPECT_EQ(platforms[0].x, 0);
    EXPECT_EQ(platforms[0].y, 0);
    EXPECT_EQ(platforms[63].x, 5 * 16); // cell 63: column 5, row 3
    EXPECT_EQ(platforms[63].y, 3 * 16);
    EXPECT_EQ(platforms[63].dy, 1);
    EXPECT_EQ(getBlock(5, 3), 0);
    for (int r = 4; r < 10; r++)
        EXPECT_EQ(getBlock(5, r), TILE_PLATFORM) << "row " << r;
    EXPECT_EQ(stars, 0);
    EXPECT_EQ(door, 7);
}

TEST(LoadStage, ShortStageViewStopsBelowZero) {
    ASSERT_TRUE(loadPicture({"@....", "XXXXX"}));
    EXPECT_EQ(step, 5 * 16 - 321);
    moveForward(50);
    EXPECT_EQ(step, 5 * 16 - 321);
}

TEST(LoadStage, MonstersAppearColumnByColumn) {
    // Columns 0..21 are scanned at load (the first view and the column beyond it).
    ASSERT_TRUE(loadPicture({
        row(40, {{22, 'A'}}),
        row(40, {{5, 'S'}, {21, 'M'}, {22, 'B'}, {23, 'W'}, {24, 'M'}}),
        row(40, {{3, '^'}, {30, '^'}}),
    }));
    ASSERT_EQ(activeMonsters(), 2);
    EXPECT_EQ(monst[0].kind, SKULL);
    EXPECT_EQ(monst[0].x, 80);
    EXPECT_EQ(monst[1].kind, MASKY);
    EXPECT_EQ(monst[1].x, 336);
    EXPECT_EQ(monst[1].y, 160);
    EXPECT_EQ(getBlock(22, 10), 13);
    EXPECT_EQ(getBlock(3, 11), TILE_HIDDEN_TRAP);
    EXPECT_EQ(getOriBlock(3, 11), TILE_HIDDEN_TRAP);
    EXPECT_EQ(getBlock(30, 11), TILE_SPIKES); // not in reach yet

    moveForward(15);
    EXPECT_EQ(activeMonsters(), 2);
    moveForward(1); // column 22 comes into reach at its first pixel
    ASSERT_EQ(activeMonsters(), 4);
    EXPECT_EQ(monst[2].kind, ACIDFISH); // row by row from the top
    EXPECT_EQ(monst[2].x, 352);
    EXPECT_EQ(monst[3].kind, BEETLE);
    EXPECT_EQ(getBlock(22, 9), TILE_WATER);
    EXPECT_EQ(getOriBlock(22, 9), TILE_WATER);
    EXPECT_EQ(getBlock(22, 10), 0);

    // A full table: the markers still go, but no monster comes.
    for (Monster &monster : monst)
        monster.active = 1;
    const auto before = monst;
    moveForward(32);
    EXPECT_EQ(getBlock(23, 10), 0);
    EXPECT_EQ(getBlock(24, 10), 0);
    for (int i = 0; i < MAX_MONSTERS; i++)
        EXPECT_EQ(monst[i].kind, before[i].kind) << "slot " << i;
}

TEST(LoadStage, ScanningTheStagesEnds) {
    ASSERT_TRUE(loadPicture({row(40, {{39, 'M'}}), row(40)}));
    tileScan(640);
    tileScan(-1);
    EXPECT_EQ(activeMonsters(), 0);
    EXPECT_EQ(getBlock(39, 10), TILE_MASKY);
    tileScan(639);
    ASSERT_EQ(activeMonsters(), 1);
    EXPECT_EQ(monst[0].x, 639); // the scan position, not the column's edge
}

TEST(LoadStage, DropToGround) {
    usePicture({"..XH.", "....Y", "....."}, "legend Y 240");
    const struct {
        int x, y, expected;
    } cases[] = {
        {32, 100, 128},  // onto a wall
        {48, 20, 128},   // onto a pushable block
        {64, 100, 144},  // onto the blocker
        {0, 100, 176},   // no ground: it stops at the stage's bottom edge and falls out
        {0, 190, 190},   // already below
        {-16, 100, 100}, // outside the stage: no drop
        {80, 100, 100},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dropToGround(c.x, c.y), c.expected) << c.x << ", " << c.y;
}

// Runs in a scratch directory so "maps/test.bin" is the test's own.
class TestStageFile : public testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("quobb-loader-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "maps");
        old = std::filesystem::current_path();
        std::filesystem::current_path(dir);
    }
    void TearDown() override {
        std::filesystem::current_path(old);
        std::filesystem::remove_all(dir);
    }
    void write(const std::vector<uint8_t> &bytes) {
        std::ofstream("maps/test.bin", std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path dir, old;
};

TEST_F(TestStageFile, LoadsTheTestStage) {
    std::vector<uint8_t> bytes = {1, 0};
    bytes.resize(2 + 24, 0);
    bytes[2 + 12 + 11] = 21;
    write(bytes);
    freshStart(-1);
    loadLevel(nullptr);
    EXPECT_EQ(mapLength, 2);
    EXPECT_EQ(getBlock(1, 11), 21);
}

using TestStageFileDeathTest = TestStageFile;

TEST_F(TestStageFileDeathTest, UnreadableStagesAreFatal) {
    // The fatal line goes to standard output; point it at stderr for the death test.
    const auto load = [] {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        loadLevel(nullptr);
    };
    EXPECT_EXIT(load(), testing::ExitedWithCode(1), "^Can't load file: unknown\n$");
    write({});
    EXPECT_EXIT(load(), testing::ExitedWithCode(1), "^Can't load file: unknown\n$");
    write({1, 0, 0, 0, 0}); // two columns announced, less than one stored
    EXPECT_EXIT(load(), testing::ExitedWithCode(1), "^Can't load file: unknown\n$");
}

} // namespace
