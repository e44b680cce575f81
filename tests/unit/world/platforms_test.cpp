/*
 * Checks moving platforms: where they turn, when they catch a figure, and how they carry or crush
 * it. Single platforms are driven through updatePlatform, whose result says whether the figure
 * stands on that platform; updatePlatforms runs the whole table and records the carrier's index in
 * figure.platform. The riding tests use playFrame, where platforms move before the figure walks,
 * so both share one position at the end of a frame. Most stages are drawn with all twelve rows,
 * which makes a picture row's index its stage row.
 */
#include "world/platforms.h"

#include "base/gamestate.h"
#include "fixture.h"
#include "play.h"
#include "world/defines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class PlatformsTest : public testing::Test {
  protected:
    void SetUp() override { resetActors(); }

    Figure nobody{}; // out of play

    // Appends at pcount, so a platform's index is the order in which it was added. That index is
    // what figure.platform is compared with.
    Platform &addPlatform(int x, int y, int dy) {
        platforms[pcount] = Platform{x, y, dy};
        return platforms[pcount++];
    }
};

TEST_F(PlatformsTest, TurnAtTheStagesTopAndBottomAndAtAnythingNotPassable) {
    struct Case {
        const char *name;
        char below; // column 1, row 4 (the rest of the stage is empty)
        int y, dy;
        int frames;
        int turnY; // where dy changed sign
    };
    // Row 4 starts at y 64 and a platform is 16 high, so it turns at 48, when its lower edge
    // touches the obstacle. The bottom row gives 11 * 16 = 176. The ring case gets 160 frames
    // because the way from 32 to 176 takes 144.
    const Case cases[] = {
        {"bottom row, nothing below", '.', 160, 1, 40, 176},
        {"top row", '.', 16, -1, 40, 0},
        {"a wall two rows below the start", 'X', 32, 1, 40, 48},
        {"spikes", '!', 32, 1, 40, 48},
        {"a pushable block", 'H', 32, 1, 40, 48},
        {"a ring lets it pass", 'o', 32, 1, 160, 176},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetActors();
        std::vector<std::string> rows(12, "...");
        rows[4][1] = c.below;
        usePicture(rows);
        Platform &p = addPlatform(16, c.y, c.dy);
        // -1 stands for no turn yet, a value no expected y has, so a platform that never turns
        // fails the comparison.
        int turnY = -1;
        for (int i = 0; i < c.frames && turnY < 0; ++i) {
            updatePlatform(&p, &nobody);
            if (p.dy != c.dy) turnY = p.y;
        }
        EXPECT_EQ(turnY, c.turnY);
    }
}

TEST_F(PlatformsTest, AMadePlatformWhoseWayIsShutTurnsAtOnceAndStaysInTheStage) {
    struct Case {
        const char *name;
        int y, dy;
        int highest, lowest; // the range of y over 100 frames
    };
    // A wall in row 4 of column 1, the rest empty.
    const Case cases[] = {
        {"made in the bottom row, going down", 176, 1, 80, 176},
        {"made in the top row, going up", 0, -1, 0, 48},
        {"made right above the wall", 48, 1, 0, 48},
        {"made right below the wall", 80, -1, 80, 176},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetActors();
        std::vector<std::string> rows(12, "...");
        rows[4][1] = 'X';
        usePicture(rows);
        Platform &p = addPlatform(16, c.y, c.dy);
        int highest = p.y, lowest = p.y;
        for (int i = 0; i < 100; ++i) {
            updatePlatform(&p, &nobody);
            highest = std::min(highest, p.y);
            lowest = std::max(lowest, p.y);
        }
        EXPECT_EQ(highest, c.highest);
        EXPECT_EQ(lowest, c.lowest);
    }

    // Shut in between two walls it stays put.
    resetActors();
    // The walls in rows 2 and 4 leave only row 3, exactly the platform's height, so neither
    // direction is open.
    usePicture({"...", "...", ".X.", "...", ".X.", "...", "...", "...", "...", "...", "...", "..."});
    Platform &boxed = addPlatform(16, 48, 1);
    for (int i = 0; i < 20; ++i)
        updatePlatform(&boxed, &nobody);
    EXPECT_EQ(boxed.y, 48);
}

TEST_F(PlatformsTest, CatchesAFigureFallingOntoItsTopWithinOneFramesFall) {
    struct Case {
        int vy;
        int dx, dy; // figure position relative to standing on the platform
        bool stands;
    };
    // The cases fit a window of vy / 4 pixels, rounded down, above and below the standing height:
    // 12 allows 3, 7 allows 1, and 3 allows none. A figure at rest or rising is not caught.
    // Sideways it may hang over by 12 to the right but only 11 to the left.
    const Case cases[] = {
        {12, 0, -3, true}, {12, 0, 3, true},   {12, 0, -4, false}, {12, 0, 4, false}, {7, 0, -1, true},
        {7, 0, 1, true},   {7, 0, 2, false},   {3, 0, 0, true},    {3, 0, 1, false},  {1, 0, 0, true},
        {1, 0, -1, false}, {0, 0, 0, false},   {-5, 0, 0, false},  {7, 12, 0, true},  {7, 13, 0, false},
        {7, -11, 0, true}, {7, -12, 0, false},
    };
    usePicture({"...."});
    Platform &p = addPlatform(32, 96, 0); // still, so its place is known
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "vy " << c.vy << " at (" << c.dx << ", " << c.dy << ")");
        Figure figure = figureAt(32 + c.dx, 80 + c.dy);
        figure.vy = c.vy;
        EXPECT_EQ(updatePlatform(&p, &figure), c.stands);
    }
}

TEST_F(PlatformsTest, TheLastPlatformCarryingTheFigureNamesIt) {
    usePicture({"...."});
    Figure figure = figureAt(16, 80);
    figure.platform = 5;
    updatePlatforms(&figure);
    EXPECT_EQ(figure.platform, -1) << "no platforms";

    // The first two both carry the figure, and the later one, index 1, wins. The third carries
    // nobody and must not wipe out that result.
    addPlatform(16, 96, 0);
    addPlatform(24, 96, 0);
    addPlatform(48, 40, 0);
    updatePlatforms(&figure);
    EXPECT_EQ(figure.platform, 1);
}

TEST_F(PlatformsTest, TheFigureRidesAlong) {
    std::vector<std::string> rows(12, "...");
    rows[11] = "XXX";
    usePicture(rows);
    // Twenty frames take it from 100 to 120, still clear of the ground, so only the platform holds
    // the figure up. Its vy must be back at the standing speed each frame, because a vy of 0 would
    // not be caught again.
    addPlatform(16, 100, 1);
    Figure figure = figureAt(16, 84);
    playFrames(&figure, 20);
    EXPECT_EQ(figure.platform, 0);
    EXPECT_EQ(figure.y, platforms[0].y - 16);
    EXPECT_EQ(figure.vy, STAND_SPEED);
}

TEST_F(PlatformsTest, StepsOffOntoTheGroundAsThePlatformSinksOn) {
    std::vector<std::string> rows(12, "....");
    rows[10] = "X.XX";
    rows[11] = "X.XX";
    usePicture(rows);
    addPlatform(16, 100, 1);
    // At x 24 the figure covers 24 to 39, partly over the shaft at 16 to 31 and partly over the
    // ground from 32. That ground's top is y 160, so the figure comes to rest at 144 while the
    // platform goes on down.
    Figure figure = figureAt(24, 84); // half over the ground beside the shaft
    int lowest = 0;
    while (platforms[0].y < 176) { // down to the bottom row, where it turns
        playFrame(&figure);
        lowest = std::max(lowest, figure.y);
    }
    EXPECT_EQ(lowest, 144) << "never sinks into the ground";
    EXPECT_EQ(figure.y, 144);
    EXPECT_EQ(figure.platform, -1);
    EXPECT_EQ(figure.dying, 0);
}

TEST_F(PlatformsTest, CarriedUpIntoTheCeilingIsSmashed) {
    std::vector<std::string> rows(12, "...");
    rows[5] = "XXX";
    usePicture(rows);
    addPlatform(16, 128, -1);
    // The ceiling's lower edge is y 96, so the figure can rise 16 pixels from 112. It must die
    // there without being pushed into the wall.
    Figure figure = figureAt(16, 112);
    for (int i = 0; i < 40 && !figure.dying; ++i)
        playFrame(&figure);
    EXPECT_STREQ(messageString, "SMASHED");
    EXPECT_EQ(figure.deathAnim, ANIM_DEATH_CRUSHED);
    EXPECT_EQ(figure.y, 96);
}

TEST_F(PlatformsTest, ComingDownOntoAFigureSmashesIt) {
    struct Case {
        const char *name;
        int platformY;
        const char *floor;
        bool smashed;
    };
    // The platform moves before the test: 143 becomes 144, a multiple of 16, with its lower edge
    // on the figure's top at 160. From 142 it only reaches 143. Over a hole the figure has nothing
    // beneath it to be crushed against.
    const Case cases[] = {
        {"aligned above a figure on the ground", 143, "XXX", true},
        {"figure over a hole", 143, "X.X", false},
        {"not yet aligned", 142, "XXX", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetActors();
        usePicture({"...", c.floor});
        addPlatform(16, c.platformY, 1);
        Figure figure = figureAt(16, 160);
        updatePlatforms(&figure);
        EXPECT_EQ(figure.dying, c.smashed);
        if (c.smashed) {
            EXPECT_STREQ(messageString, "SMASHED");
            EXPECT_EQ(figure.deathAnim, ANIM_DEATH_CRUSHED);
            EXPECT_EQ(animsOfKind(ANIM_DEATH_CRUSHED), 1);
        }
    }
}

} // namespace
