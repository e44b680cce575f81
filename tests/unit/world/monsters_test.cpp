/*
 * Checks monsters one updateMonster call at a time on tiny drawn stages. A test clears the shared
 * world state, draws the ground with usePicture, puts a monster in a slot of monst through spawn,
 * then updates it with either an idle figure or one placed in contact with it. Pictures fill the
 * stage from the bottom, so the last row drawn is row 11 and a monster at y 160 stands in row 10
 * on top of it. Results are read from the monster, the figure, and the global score and message.
 */
#include "world/monsters.h"

#include "base/gamestate.h"
#include "fixture.h"
#include "play.h"
#include "world/defines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class MonstersTest : public testing::Test {
  protected:
    void SetUp() override { resetActors(); }

    Figure nobody{}; // out of play: monsters go about their business
};

// The slot is found by searching for the position, kind and zero timer that were asked for, since
// startMonster's result is only compared with 1. A failed expectation does not leave the function,
// so monst[0] serves as a valid reference to return when nothing matches.
Monster &spawn(int x, int y, int kind) {
    EXPECT_EQ(startMonster(x, y, kind), 1);
    for (Monster &m : monst)
        if (m.active && m.x == x && m.y == y && m.kind == kind && m.timer == 0) return m;
    return monst[0];
}

TEST_F(MonstersTest, TurnAtWallsAndAtTheStagesEnds) {
    struct Case {
        const char *name;
        const char *ground; // the row the monster walks in, above a solid floor
        int kind, x, dx;
        std::vector<int> xs; // after each frame
        int finalDx;
    };
    // A turn costs one frame in place. In the first case the wall covers x 16 to 31, so the
    // monster at 32 stays there while dx flips, and reaches 33 a frame later. On the right the
    // limit counts the monster's 16 pixels: six columns are 96 wide, so 80 is the last place.
    const Case cases[] = {
        {"wall one pixel ahead on the left", ".X....", MASKY, 32, -1, {32, 33}, 1},
        {"wall ahead on the right", "...X..", BEETLE, 32, 1, {32, 31}, -1},
        {"the stage's right end", "......", MASKY, 80, 1, {80, 79}, -1},
        {"the stage's left end", "......", BEETLE, 0, -1, {0, 1}, 1},
        {"skull walks on, then turns", ".X....", SKULL, 34, -2, {32, 32, 34}, 2},
        {"open way", "......", MASKY, 40, -1, {39, 38}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetActors();
        usePicture({
            c.ground,
            "XXXXXX",
        });
        Monster &m = spawn(c.x, 160, c.kind);
        m.dx = c.dx;
        std::vector<int> xs;
        for (size_t i = 0; i < c.xs.size(); ++i) {
            updateMonster(&m, &nobody, step);
            xs.push_back(m.x);
        }
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(m.dx, c.finalDx);
        EXPECT_EQ(m.y, 160);
    }
}

TEST_F(MonstersTest, SkullsStepOverOneTileGapsOthersFallIn) {
    struct Case {
        const char *name;
        std::vector<std::string> rows;
        int kind, x, dx;
        bool fell;
    };
    // The gap in column 3 covers x 48 to 63, so a monster coming from 64 is exactly over it at x
    // 48, with no ground under either lower corner. The skull gets across only if the cell ahead
    // is open and the gap is a single tile.
    const Case cases[] = {
        {"skull crosses the gap", {"........", "XXX.XXXX"}, SKULL, 64, -2, false},
        {"beetle falls in", {"........", "XXX.XXXX"}, BEETLE, 64, -1, true},
        {"masky falls in", {"........", "XXX.XXXX"}, MASKY, 64, -1, true},
        {"skull facing a wall over the gap falls", {"..X.....", "XXX.XXXX"}, SKULL, 64, -2, true},
        {"skull in a two-tile gap falls", {"........", "XX..XXXX"}, SKULL, 64, -2, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetActors();
        usePicture(c.rows);
        Monster &m = spawn(c.x, 160, c.kind);
        m.dx = c.dx;
        // Forty frames leave the crossing skull under x 32: 32 frames take it from 64 to 0, one
        // turns it, and seven bring it back to 14.
        for (int i = 0; i < 40 && m.active; ++i)
            updateMonster(&m, &nobody, step);
        if (c.fell) {
            // A monster that fell may already have left play at the bottom, so a freed slot counts
            // as a fall too.
            EXPECT_TRUE(!m.active || m.y > 160);
        } else {
            EXPECT_EQ(m.y, 160);
            EXPECT_LT(m.x, 32) << "walked on over the gap";
        }
    }
}

TEST_F(MonstersTest, FallFasterEveryThreeFrames) {
    struct Case {
        const char *name;
        int fallCount;
        std::vector<int> drops;
    };
    // The drop in a frame is fallCount / 3 rounded down, with the count going up by one each
    // frame. From 0 that gives three frames without movement. From 3 the first frame already drops
    // one pixel.
    const Case cases[] = {
        {"from rest", 0, {0, 0, 0, 1, 1, 1, 2}},
        {"after a landing", 3, {1, 1, 1, 2, 2, 2, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetActors();
        usePicture({"."});
        Monster &m = spawn(0, 16, BEETLE);
        m.dx = 0;
        m.fallCount = c.fallCount;
        std::vector<int> drops;
        for (size_t i = 0; i < c.drops.size(); ++i) {
            const int before = m.y;
            updateMonster(&m, &nobody, step);
            drops.push_back(m.y - before);
        }
        EXPECT_EQ(drops, c.drops);
    }
}

TEST_F(MonstersTest, StandsWhileEitherLowerCornerHasGround) {
    usePicture({
        "....",
        "X...",
    });
    // The wall ends at x 15. Seven steps take the left corner from 8 to 15, still on it, and the
    // eighth takes it to 16, where the drop must show in that same frame.
    Monster &m = spawn(8, 160, BEETLE);
    m.dx = 1;
    for (int i = 0; i < 7; ++i)
        updateMonster(&m, &nobody, step);
    EXPECT_EQ(m.y, 160) << "at x 15 its left corner still stands on the wall";
    updateMonster(&m, &nobody, step);
    EXPECT_GT(m.y, 160);
}

// The monster stands in a pit one tile wide, turning in place, so that it stays at
// (16, 160) while the figure comes at it.
TEST_F(MonstersTest, AFallingFigureStompsWhatCanBeStompedAndDiesOnTheRest) {
    struct Case {
        const char *name;
        int kind;
        int fx, fy, vy;
        const char *message; // "" when the figure lives
        int deathAnim, points, kindAfter;
    };
    // A stomp needs vy 8, as 7 is the speed of a figure that merely stands. The edge cases pin the
    // kill box around the monster at (16, 160): x 4 and 29 still kill while 3 and 30 do not, and y
    // 170 kills while 171 does not. Points also mark the stomped cases, so bounce and the stun are
    // checked against them.
    const Case cases[] = {
        {"masky stomped with vy 8", MASKY, 16, 152, 8, "", 0, 3, MASKY},
        {"masky kills a figure with vy 7", MASKY, 16, 152, 7, "STABBED BY MASKY", ANIM_DEATH_DEAD, 0, MASKY},
        {"winged eye is hit", WINGEDEYE, 31, 145, 8, "", 0, 3, WINGEDEYE_HIT},
        {"beetle cannot be stomped", BEETLE, 16, 152, 8, "STOPPED BY BEETLE", ANIM_DEATH_EXPLODE, 0, BEETLE},
        {"acid fish", ACIDFISH, 16, 160, 7, "EATEN BY ACIDFISH", ANIM_DEATH_SLASH, 0, ACIDFISH},
        {"skull", SKULL, 4, 170, 7, "KILLED BY SKULL", ANIM_DEATH_EXPLODE, 0, SKULL},
        {"kill box corner", MASKY, 29, 170, 7, "STABBED BY MASKY", ANIM_DEATH_DEAD, 0, MASKY},
        {"just right of the kill box", MASKY, 30, 160, 7, "", 0, 0, MASKY},
        {"just left of the kill box", MASKY, 3, 160, 7, "", 0, 0, MASKY},
        {"just below the kill box", MASKY, 16, 171, 7, "", 0, 0, MASKY},
        {"just left of the stomp box", MASKY, 0, 152, 8, "", 0, 0, MASKY},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetActors();
        usePicture({
            "X.X",
            "XXX",
        });
        Monster &m = spawn(16, 160, c.kind);
        Figure figure = figureAt(c.fx, c.fy);
        figure.vy = c.vy;
        updateMonster(&m, &figure, step);
        // The figure's offsets only mean something if the monster has not moved, so the case stops
        // here otherwise.
        ASSERT_EQ(std::make_pair(m.x, m.y), std::make_pair(16, 160));
        EXPECT_STREQ(messageString, c.message);
        EXPECT_EQ(figure.dying, c.message[0] != 0);
        EXPECT_EQ(figure.deathAnim, c.deathAnim);
        EXPECT_EQ(score, c.points);
        EXPECT_EQ(figure.bounce, c.points > 0);
        EXPECT_EQ(m.kind, c.kindAfter);
        EXPECT_EQ(m.dx == 0, c.points > 0) << "stunned by a stomp";
    }
}

TEST_F(MonstersTest, StunnedMonstersAreHarmlessUntilTheyGoOrWake) {
    struct Case {
        const char *name;
        int kind;
        int framesToGo; // updates after the stomp until the slot is free, 0 when it stays
    };
    const Case cases[] = {
        {"masky", MASKY, 120},
        {"winged eye", WINGEDEYE, 12},
        {"skull", SKULL, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetActors();
        usePicture({
            "X.X",
            "XXX",
        });
        Monster &m = spawn(16, 160, c.kind);
        Figure figure = figureAt(16, 152);
        figure.vy = 8;
        updateMonster(&m, &figure, step);
        ASSERT_EQ(m.dx, 0);

        Figure inside = figureAt(16, 160); // standing right in the monster
        int frames = 0;
        // Ends when the slot is freed or the monster walks again; the limit of 500 turns an
        // endless stun into a failure. The figure inside must also survive the waking frame, which
        // for the skull is the 226th.
        while (m.active && m.dx == 0 && frames < 500) {
            updateMonster(&m, &inside, step);
            ++frames;
        }
        EXPECT_EQ(inside.dying, 0);
        if (c.framesToGo) {
            EXPECT_EQ(m.active, 0);
            EXPECT_EQ(frames, c.framesToGo);
        } else {
            EXPECT_EQ(frames, 226);
        }
    }
}

TEST_F(MonstersTest, ASkullPaysOnceAndWakesFacingBack) {
    usePicture({
        "........",
        "XXXXXXXX",
    });
    Monster &skull = spawn(64, 160, SKULL);
    Figure figure = figureAt(62, 150);
    figure.vy = 8;
    updateMonster(&skull, &figure, step); // walks to 62 and is stomped
    EXPECT_EQ(std::vector<int>({skull.dx, skull.savedDx, skull.stompCount, score}),
              std::vector<int>({0, -2, 1, 3}));

    for (int i = 0; i < 225; ++i)
        updateMonster(&skull, &nobody, step);
    EXPECT_EQ(skull.dx, 0);
    updateMonster(&skull, &nobody, step);
    EXPECT_EQ(skull.dx, 2) << "wakes after 225 frames, walking the other way";

    // The waking skull walks two pixels right before contact is tested, so the figure is placed
    // where the skull will be.
    figure = figureAt(skull.x + 2, 150);
    figure.vy = 8;
    updateMonster(&skull, &figure, step);
    EXPECT_EQ(skull.stompCount, 2);
    EXPECT_EQ(skull.dx, 0);
    EXPECT_EQ(score, 3) << "the second stomp pays nothing";
    EXPECT_EQ(figure.bounce, 1);
}

TEST_F(MonstersTest, LeaveWhenFarFromTheViewFallenOutOrCrushed) {
    struct Case {
        const char *name;
        int x, y, step;
        bool crushed;
        bool stays;
    };
    // The distance is measured from the view's left edge, which is step: 350 - 100 = 250 stays and
    // 351 - 100 = 251 goes, while ahead 600 - 100 = 500 is the last to stay.
    const Case cases[] = {
        {"250 behind the view", 100, 161, 350, false, true},
        {"251 behind the view", 100, 161, 351, false, false},
        {"500 ahead of the view", 600, 161, 100, false, true},
        {"501 ahead of the view", 600, 161, 99, false, false},
        {"at y 200", 100, 200, 0, false, true},
        {"below y 200", 100, 201, 0, false, false},
        {"a block in its cell", 96, 160, 0, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetActors();
        usePicture({std::string(50, '.')});
        Monster &m = spawn(c.x, c.y, WINGEDEYE); // flies: neither walks between rows nor falls
        // Set after the spawn, so that the block closes on a monster already in cell (6, 10).
        if (c.crushed) setBlock(c.x / 16, c.y / 16, TILE_PUSH);
        updateMonster(&m, &nobody, c.step);
        EXPECT_EQ(m.active, c.stays);
    }
}

} // namespace
