#include "fixture.h"

#include "world/actors.h"
#include "world/defines.h"
#include "world/map.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Four columns, 64 pixels wide; Y is the blocker 240, Z a stray 241 from a stage file.
void useEdgeStage() {
    usePicture({"X...", "....", "....", "....", "....", "....", "....", "....", "....", "....",
                "^*H~", //
                "XZY."},
               "legend Y 240\nlegend Z 241");
}

struct PosCase {
    const char *query;
    std::function<int(int, int)> ask;
    int x, y;
    int expected;
};

TEST(MapQueries, AtAndBeyondEveryEdge) {
    useEdgeStage();
    const auto solid = [](int x, int y) { return int(isSolidPos(x, y)); };
    const auto push = [](int x, int y) { return int(isPushPos(x, y)); };
    const PosCase cases[] = {
        {"solid", solid, -1, 170, 1},           // left end is a wall
        {"solid", solid, 64, 170, 1},           // right end is a wall
        {"solid", solid, 0, 192, 0},            // below the stage is open, even under a wall
        {"solid", solid, 0, -40, 1},            // above the stage reads row 0
        {"solid", solid, 16, -40, 0},           //
        {"solid", solid, 40, 170, 1},           // pushable block
        {"solid", solid, 20, 180, 1},           // 241
        {"solid", solid, 36, 180, 1},           // blocker
        {"solid", solid, 0, 170, 0},            // spikes are not walls
        {"solid", solid, 63, 191, 0},           //
        {"deadly", isLeathalPos, 0, 160, 87},   //
        {"deadly", isLeathalPos, 31, 175, 140}, //
        {"deadly", isLeathalPos, 20, 180, 0},   // 241 is never deadly
        {"deadly", isLeathalPos, 0, 192, 0},    //
        {"deadly", isLeathalPos, -1, 160, 0},   //
        {"deadly", isLeathalPos, 0, -1, 0},     //
        {"push", push, 32, 160, 1},             //
        {"push", push, 20, 180, 0},             // 241 is not pushable
        {"push", push, 36, 180, 0},             // nor the blocker
        {"push", push, 32, -1, 0},              //
        {"push", push, 64, 160, 0},             //
        {"tile", getBlockAtPos, 0, 0, 21},      //
        {"tile", getBlockAtPos, 0, 192, 0},     //
        {"tile", getBlockAtPos, -1, 0, 0},      //
        {"tile", getBlockAtPos, 64, 176, 0},    //
        {"tile", getBlockAtPos, 63, 191, 0},    //
        {"cell", getBlock, 0, 12, 0},           //
        {"cell", getBlock, 0, -1, 0},           //
        {"cell", getBlock, -1, 0, 0},           //
        {"cell", getBlock, 4, 11, 0},           //
        {"cell", getBlock, 1, 11, 241},         //
    };
    for (const PosCase &c : cases) {
        EXPECT_EQ(c.ask(c.x, c.y), c.expected) << c.query << " at (" << c.x << ", " << c.y << ")";
    }
}

TEST(MapQueries, BlockClasses) {
    EXPECT_FALSE(isSolidBlock(25)); // only isSolidPos counts the pushable block
    EXPECT_TRUE(isSolidBlock(21));
    EXPECT_TRUE(isSolidBlock(240));
    EXPECT_TRUE(isSolidBlock(255));
    EXPECT_FALSE(isSolidBlock(87));
    EXPECT_TRUE(isPushBlock(25));
    EXPECT_FALSE(isPushBlock(241));
    // Numbers without a class of their own are solid, on either side of the table.
    for (int tile : {-1, 241, 1000})
        EXPECT_EQ(tileClass(tile), BLOCK_SOLID) << tile;
    EXPECT_EQ(tileClass(87), BLOCK_DEADLY);
    EXPECT_TRUE(stopsMovement(25));
    EXPECT_TRUE(stopsMovement(-1));
    EXPECT_FALSE(stopsMovement(87)); // spikes kill, they do not hold
}

TEST(MapQueries, WaterTiles) {
    for (int tile : {85, 145, 146, 160, 163, 166})
        EXPECT_TRUE(isWaterTile(tile)) << tile;
    for (int tile : {0, 84, 147, 159, 167})
        EXPECT_FALSE(isWaterTile(tile)) << tile;
}

TEST(MapQueries, WetAtTheFiguresCentreOnly) {
    useEdgeStage();
    Figure figure{};
    const struct {
        int x, y;
        bool wet;
    } cases[] = {
        {40, 152, true},  // centre (48, 160) in the water
        {55, 167, true},  // centre in the water cell's last pixel
        {32, 152, false}, // centre on the block beside it
        {40, 184, false}, // centre below the stage
        {56, 152, false}, // centre beyond the right end
    };
    for (const auto &c : cases) {
        figure.x = c.x;
        figure.y = c.y;
        EXPECT_EQ(isWet(&figure), c.wet) << "figure at (" << c.x << ", " << c.y << ")";
    }
}

TEST(MapWrites, BlockAndBlockerOnlyCoverTheBackground) {
    useEdgeStage();
    setBlock(3, 0, 25);
    setBlock(2, 0, 240);
    setBlock(1, 0, 41);
    EXPECT_EQ(mapRow(0), "Xo{240}H");
    EXPECT_EQ(mapRow(0, mapOri), "Xo..");
}

TEST(MapWrites, NothingOutsideTheStage) {
    useEdgeStage();
    const auto live = mapRows();
    const auto background = mapRows(mapOri);
    setBlock(0, 12, 41);
    setBlock(0, -1, 41);
    setBlock(-1, 0, 41);
    setBlock(4, 0, 41);
    setOriBlock(4, 11, 41);
    EXPECT_EQ(mapRows(), live);
    EXPECT_EQ(mapRows(mapOri), background);
    EXPECT_EQ(getOriBlock(4, 0), 0);
}

} // namespace
