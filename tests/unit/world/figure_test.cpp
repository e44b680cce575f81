/*
 * Plays the figure frame by frame and compares the outcome with exact numbers. A test draws a
 * small stage with usePicture, places a figure at a pixel position, and feeds it controls through
 * playFrame or a direct call to walk. Tiles are 16 pixels square and a short picture fills the
 * bottom of the 12 rows, so a floor in the last row starts at y 176 and a figure standing on it
 * has y 160. View offset, score, push force, start point, message and animation slots are globals,
 * so resetActors runs before a test and again for each case of a table.
 */
#include "world/figure.h"

#include "base/gamestate.h"
#include "base/i18n.h"
#include "base/trace.h"
#include "fixture.h"
#include "play.h"
#include "world/defines.h"
#include "world/pickups.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class FigureTest : public testing::Test {
  protected:
    void SetUp() override { resetActors(); }
};

// Animations of that kind started by the last frame (their first update is still due).
int freshAnims(int kind) {
    int count = 0;
    // Requiring frame 0 leaves out animations that have already been updated, so a caller can add
    // up the result after each frame without counting one animation twice.
    for (const Anim &a : aos)
        count += a.active && a.kind == kind && a.frame == 0;
    return count;
}

struct WalkCase {
    const char *name;
    const char *ground; // the row the figure walks in, above a solid floor
    int startX;
    std::vector<Controls> inputs;
    std::vector<int> xs; // x after each frame
};

// One frame of input commits the figure to walking on to the next multiple of 8. From 16 it goes
// 18, 20, 22, 24 and then rests, though the control was released after the first frame. Crawling
// covers the same distance in 1-pixel steps.
TEST_F(FigureTest, WalksOnToTheEightPixelGrid) {
    // Crawl held without a direction: the figure still has to finish its way to the grid, at
    // crawling speed.
    const Controls crawl{0, 0, 0, 1};
    const WalkCase cases[] = {
        {"tap right", "........", 16, {RIGHT, STILL, STILL, STILL, STILL}, {18, 20, 22, 24, 24}},
        {"odd x takes a 1-pixel step",
         "........",
         17,
         {RIGHT, STILL, STILL, STILL, STILL},
         {18, 20, 22, 24, 24}},
        {"tap left", "........", 40, {LEFT, STILL, STILL, STILL, STILL}, {38, 36, 34, 32, 32}},
        {"crawl, then crawl on after release",
         "........",
         16,
         {CRAWL_RIGHT, CRAWL_RIGHT, crawl, crawl, crawl, crawl, crawl, crawl, crawl},
         {17, 18, 19, 20, 21, 22, 23, 24, 24}},
        {"wall ahead", "..X.....", 16, {RIGHT, RIGHT, RIGHT}, {16, 16, 16}},
        {"wall behind", ".X......", 32, {LEFT, LEFT, LEFT}, {32, 32, 32}},
    };
    for (const WalkCase &c : cases) {
        SCOPED_TRACE(c.name);
        resetActors();
        usePicture({
            c.ground,
            "XXXXXXXX",
        });
        Figure figure = figureAt(c.startX, 160);
        std::vector<int> xs;
        for (const Controls &input : c.inputs) {
            playFrame(&figure, input);
            xs.push_back(figure.x);
        }
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(figure.y, 160);
    }
}

TEST_F(FigureTest, CannotWalkOutOfTheViewsLeftEdgeButStillTreads) {
    usePicture({
        "........",
        "XXXXXXXX",
    });
    // This has to follow usePicture, which puts step back to 0. The view now begins at x 32,
    // exactly where the figure stands.
    step = 32;
    Figure figure = figureAt(32, 160);
    std::vector<int> pictures;
    for (int i = 0; i < 12; ++i) {
        playFrame(&figure, LEFT);
        pictures.push_back(figure.frame);
    }
    EXPECT_EQ(figure.x, 32);
    // The walking pictures run downwards and wrap from 5 to 8, three frames apiece. The first
    // picture shows only twice here because the count is already under way.
    EXPECT_EQ(pictures, (std::vector<int>{5, 5, 8, 8, 8, 7, 7, 7, 6, 6, 6, 5}));
}

// The rise adds up to 2*5 + 4*4 + 4*3 + 4*2 + 4*1 = 50 pixels in 18 frames. The moves fit a speed
// that grows by 1 a frame and is divided by 4, rounding towards zero: the seven speeds from -3 to
// 3 then give the seven frames of hanging.
TEST_F(FigureTest, JumpRisesFiftyPixelsOverEighteenFramesHangsAndFallsBack) {
    usePicture({
        "...",
        "...",
        "...",
        "...",
        "...",
        "XXX",
    });
    Figure figure = figureAt(16, 160);
    std::vector<int> moves;
    for (int i = 0; i < 33; ++i) {
        const int before = figure.y;
        playFrame(&figure, JUMP); // held all along: one jump only
        moves.push_back(figure.y - before);
    }
    EXPECT_EQ(moves, (std::vector<int>{-5, -5, -4, -4, -4, -4, -3, -3, -3, -3, -2, -2, -2, -2, -1, -1, -1,
                                       -1, 0,  0,  0,  0,  0,  0,  0,  1,  1,  1,  1,  2,  2,  2,  2}));
    // After 33 frames the figure is at y 122, 38 pixels above its footing, so 40 more frames leave
    // plenty of time to land and to show that the held control starts no second jump.
    playFrames(&figure, 40, JUMP);
    EXPECT_EQ(figure.y, 160) << "landed on the floor and stays there while jump is held";
    EXPECT_EQ(figure.vy, STAND_SPEED);

    playFrame(&figure, STILL);
    playFrame(&figure, JUMP);
    EXPECT_EQ(figure.y, 155) << "a released jump control jumps again";
}

// A bounce request replaces the falling speed even in mid-air, and the latch decides how strong it
// is: only a jump control that was not yet held turns it into a full jump. The request is used up
// within the frame.
TEST_F(FigureTest, BounceAndJumpRequests) {
    struct Case {
        const char *name;
        int jump, latch, bounce;
        int vy; // after the frame
    };
    const Case cases[] = {
        {"stomp and a fresh jump: a full jump", 1, 0, 1, JUMP_SPEED + 1},
        {"stomp with jump still held: a bounce", 1, 1, 1, BOUNCE_SPEED + 1},
        {"stomp without jump: a bounce", 0, 0, 1, BOUNCE_SPEED + 1},
        {"jump without footing: nothing", 1, 0, 0, 10 + 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetActors();
        usePicture({"..."});
        Figure figure = figureAt(16, 80);
        // A falling speed that neither request would produce. The expected values are one higher
        // than the speed set because the same frame also adds gravity, so an ignored jump gives
        // 11.
        figure.vy = 10;
        figure.jumpLatch = c.latch;
        figure.bounce = c.bounce;
        walk(&figure, 0, 0, c.jump, 0, step);
        EXPECT_EQ(figure.vy, c.vy);
        EXPECT_EQ(figure.bounce, 0);
    }
}

TEST_F(FigureTest, HeadHitsABlockAndDropsFromTheCeiling) {
    struct Case {
        const char *name;
        char ceiling;
        bool slotsFull;
        int anim; // kind started at the block, 0 for none
        int points;
    };
    const Case cases[] = {
        {"breakable block crumbles for a point", 'b', false, ANIM_BREAK, 1},
        {"breakable block gives the point even without a free slot", 'b', true, 0, 1},
        {"bump block flashes", '?', false, ANIM_SHINE, 0},
        {"plain wall", 'X', false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetActors();
        usePicture({
            std::string("..") + c.ceiling + ".",
            "....",
            "....",
            "....",
            "XXXX",
        });
        // With no slot left the crumbling cannot be shown, but the point must still be counted.
        if (c.slotsFull) fillAnims();
        Figure figure = figureAt(32, 160);
        // The first eight steps of a jump are 5+5+4+4+4+4+3+3 = 32 pixels, which takes y from 160
        // to 128, just below the ceiling row (y 112 to 127).
        playFrames(&figure, 8, JUMP);
        EXPECT_EQ(figure.y, 128);
        playFrame(&figure, JUMP); // the head reaches y 125, inside the block's row
        EXPECT_EQ(figure.y, 128) << "set to the next tile boundary below";
        EXPECT_EQ(figure.vy, STAND_SPEED);
        EXPECT_EQ(score, c.points);
        if (c.anim) {
            ASSERT_EQ(freshAnims(c.anim), 1);
            // Animation positions are in cells, not pixels: column 2, row 7 is the block above x
            // 32.
            EXPECT_EQ(std::make_pair(findAnim(c.anim)->x, findAnim(c.anim)->y), std::make_pair(2, 7));
        }
        playFrame(&figure, JUMP);
        EXPECT_GT(figure.y, 128) << "falls back down";
    }
}

// Three frames of walking against the block only build up pushForce; the fourth starts the slide
// and clears it. The figure then has to wait until the block has arrived in its new cell.
TEST_F(FigureTest, PushesABlockOnTheFourthFrameAndFollowsIt) {
    usePicture({
        ".H.....X",
        "XXXXXXXX",
    });
    Figure figure = figureAt(0, 160);
    playFrames(&figure, 3, RIGHT);
    EXPECT_EQ(pushForce, 3);
    EXPECT_EQ(animsOfKind(ANIM_SLIDE_RIGHT), 0);
    playFrame(&figure, RIGHT);
    EXPECT_EQ(animsOfKind(ANIM_SLIDE_RIGHT), 1);
    EXPECT_EQ(pushForce, 0);

    for (int i = 0; i < 3; ++i) { // the sliding block's cells hold the blocker
        playFrame(&figure, RIGHT);
        EXPECT_EQ(pushForce, 0);
        EXPECT_EQ(figure.x, 0);
    }
    playFrame(&figure, RIGHT); // the block lands one cell on and the figure walks after it
    EXPECT_EQ(mapRow(10), "..H....X");
    EXPECT_EQ(figure.x, 2);

    int frames = 0;
    // The frame limit ends the loop if no second slide ever starts. From x 2 the figure needs (16
    // - 2) / 2 = 7 frames to touch the block again.
    while (animsOfKind(ANIM_SLIDE_RIGHT) == 0 && frames < 30) {
        playFrame(&figure, RIGHT);
        ++frames;
    }
    EXPECT_EQ(figure.x, 16);
    EXPECT_EQ(frames, 7 + 4) << "7 frames to reach the block, then 4 of pushing";
}

TEST_F(FigureTest, PushingInTheAirDoesNothing) {
    usePicture({
        ".H...",
        ".H...",
        "XXXXX",
    });
    // At y 130 the figure reaches down to 145, so it is already beside the upper block, which
    // begins at y 144.
    Figure figure = figureAt(0, 130);
    figure.vy = 0;
    for (int i = 0; i < 10; ++i) {
        playFrame(&figure, RIGHT);
        EXPECT_EQ(pushForce, 0);
    }
    // Guards the test itself: had the figure landed, the missing push would prove nothing about
    // the air.
    ASSERT_LT(figure.y, 160) << "still in the air";
    EXPECT_EQ(animsOfKind(ANIM_SLIDE_RIGHT), 0);
}

TEST_F(FigureTest, TrapdoorsCloseOnceEachBehindTheFigure) {
    usePicture({
        ".__.......",
        "XXXXXXXXXX",
    });
    Figure figure = figureAt(0, 160);
    int closings = 0;
    while (figure.x < 96) {
        playFrame(&figure, RIGHT);
        closings += freshAnims(ANIM_TRAPDOOR);
    }
    // Gives the last closing time to finish, since the map is compared in its final state.
    playFrames(&figure, 10);
    EXPECT_EQ(closings, 2)
        << "one closing for each cell, the first when the figure walked straight into the next";
    EXPECT_EQ(mapRow(10), ".==.......");
}

TEST_F(FigureTest, TakesTheFirstCheckpointOnly) {
    usePicture({
        "..F..F..",
        "XXXXXXXX",
    });
    Figure figure = figureAt(0, 160);
    while (figure.x < 100)
        playFrame(&figure, RIGHT);
    playFrames(&figure, 20);
    // The start point is the first flag's cell in pixels, column 2 * 16 = 32. Walking past the
    // flag in column 5 must change neither these globals nor that cell.
    EXPECT_EQ(std::vector<int>({startx, starty, startf, checkpoint}), std::vector<int>({32, 160, 1, 1}));
    EXPECT_EQ(mapRow(10), "..{19}..F..");
}

TEST_F(FigureTest, TheFirstDeadlyProbeDecides) {
    struct Case {
        const char *name;
        std::vector<std::string> rows; // the figure straddles columns 1-2 and rows 10-11
        const char *message;
        int deathAnim;
        int explosions;
    };
    const Case cases[] = {
        {"spikes at the top right before a mine at the bottom left",
         {"..!.", ".*.."},
         "IMPALED TO DEATH",
         ANIM_DEATH_SLASH,
         0},
        {"a mine explodes where the probe touched it", {"....", ".*.."}, "BLOWN UP", 0, 1},
        {"spikes at the bottom right", {"....", "..!."}, "IMPALED TO DEATH", ANIM_DEATH_SLASH, 0},
        {"nothing deadly", {"....", "...."}, "", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The last case expects an empty message right after a deadly case, so nothing may carry
        // over from the case before.
        resetActors();
        usePicture(c.rows);
        Figure figure = figureAt(24, 168);
        // Without speed the figure stays at y 168 for this frame, and its corners stay in the four
        // cells drawn.
        figure.vy = 0;
        playFrame(&figure);
        EXPECT_STREQ(messageString, c.message);
        EXPECT_EQ(figure.dying, c.message[0] != 0);
        EXPECT_EQ(figure.deathAnim, c.deathAnim);
        ASSERT_EQ(animsOfKind(ANIM_EXPLODE), c.explosions);
        if (c.explosions) {
            EXPECT_EQ(std::make_pair(findAnim(ANIM_EXPLODE)->x, findAnim(ANIM_EXPLODE)->y),
                      std::make_pair(1, 11));
        }
    }
}

TEST_F(FigureTest, MeetsTheTilesItTouches) {
    struct Case {
        const char *name;
        std::vector<std::string> rows; // the figure stands in column 1 of row 10
        // Picks the field of Figure that must become 1; null when the case looks for an animation
        // instead.
        int Figure::*flag;
        int anim; // kind started in the figure's or its floor's cell
        int animRow;
    };
    const Case cases[] = {
        {"open exit", {".e..", "XXXX"}, &Figure::atExit, 0, 0},
        {"shut door", {".Z..", "XXXX"}, &Figure::atDoor, 0, 0},
        {"hidden trap springs", {".t..", "XXXX"}, nullptr, ANIM_TRAP, 10},
        {"crumbling floor gives way", {"....", "X%XX"}, nullptr, ANIM_CRUMBLE, 11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetActors();
        usePicture(c.rows, "legend Z 59");
        Figure figure = figureAt(16, 160);
        playFrame(&figure);
        if (c.flag) {
            EXPECT_EQ(figure.*c.flag, 1);
        }
        if (c.anim) {
            ASSERT_EQ(animsOfKind(c.anim), 1);
            // The reset frees the slots, so the one animation started is expected in the first.
            EXPECT_EQ(std::make_pair(aos[0].x, aos[0].y), std::make_pair(1, c.animRow));
        }
    }
}

TEST_F(FigureTest, CrumblingFloorUnderOneCornerGivesWay) {
    usePicture({
        "....",
        "%.XX",
    });
    // The figure covers x 8 to 23, and its middle, x 16, is already in the empty column 1.
    Figure figure = figureAt(8, 160); // centre over the gap, left foot on the crumbling floor
    figure.vy = 0;
    walk(&figure, 0, 0, 0, 0, step);
    EXPECT_EQ(animsOfKind(ANIM_CRUMBLE), 1);
}

TEST_F(FigureTest, FallsOutOfTheStageBelowTwoHundredFifty) {
    struct Case {
        int y, vy;
        bool alive;
    };
    // A speed of 24 moves the figure 24 / 4 = 6 pixels: 244 ends at 250 and lives, 245 ends at 251
    // and is lost.
    for (const Case &c : {Case{244, 24, true}, Case{245, 24, false}}) {
        SCOPED_TRACE(c.y);
        resetActors();
        usePicture({"..."});
        Figure figure = figureAt(16, c.y);
        figure.vy = c.vy;
        playFrame(&figure);
        EXPECT_EQ(figure.alive, c.alive);
        if (!c.alive) {
            EXPECT_STREQ(messageString, "FELL TO DEATH");
            // Falling out skips the dying phase: the figure is gone at once and the end countdown
            // starts in idleCount.
            EXPECT_EQ(figure.idleCount, END_COUNTDOWN);
            EXPECT_EQ(figure.dying, 0);
            EXPECT_EQ(figure.deathAnim, 0);
        }
    }
}

TEST_F(FigureTest, StandsStillFiveHundredFramesBeforeTheIdlePicture) {
    usePicture({
        "......",
        "XXXXXX",
    });
    Figure figure = figureAt(16, 160);
    playFrames(&figure, 4, RIGHT); // to x 24 and the right walking pictures
    // x 24 is on the 8-pixel grid, so the figure stops immediately and all 500 frames count as
    // standing still.
    playFrames(&figure, 500);
    EXPECT_EQ(figure.frame, TILE_FIGURE_RIGHT);
    playFrame(&figure);
    EXPECT_EQ(figure.frame, TILE_IDLE_FIGURE);
}

TEST_F(FigureTest, ScrollsTheViewByOneOrTwo) {
    struct Case {
        int offset; // x - step
        int scrolled;
    };
    // Both thresholds are tested from either side: beyond 200 the view follows by 1 pixel a frame,
    // beyond 230 by 2.
    for (const Case &c : {Case{200, 0}, Case{201, 1}, Case{230, 1}, Case{231, 2}}) {
        SCOPED_TRACE(c.offset);
        resetActors();
        usePicture({
            std::string(40, '.'),
            std::string(40, 'X'),
        });
        // The stage is 640 pixels wide, so the view's limit of 640 - 321 = 319 is too far off to
        // affect the result.
        step = 100;
        Figure figure = figureAt(step + c.offset, 160);
        playFrame(&figure);
        EXPECT_EQ(step, 100 + c.scrolled);
    }
}

TEST_F(FigureTest, TheViewStopsAtTheStagesEnd) {
    usePicture({
        std::string(21, '.'),
        std::string(21, 'X'),
    });
    // The limit is 336 - 321 = 15. At offset 286 the view would scroll by 2, so starting from 14
    // shows that it is held at 15 and does not overshoot.
    step = 14;
    Figure figure = figureAt(300, 160);
    playFrames(&figure, 3);
    EXPECT_EQ(step, 21 * 16 - 321);
}

TEST_F(FigureTest, DyingRunsItsAnimationThenFallsOutOfPlay) {
    usePicture({
        "...",
        "XXX",
    });
    Figure figure = figureAt(16, 160);
    figureDying(&figure, TEXT_IMPALED, ANIM_DEATH_SLASH);
    figureDying(&figure, TEXT_SMASHED, ANIM_DEATH_CRUSHED); // already dying: nothing
    EXPECT_STREQ(messageString, "IMPALED TO DEATH");
    EXPECT_EQ(std::vector<int>({figure.dying, figure.idleCount, figure.vy, figure.deathAnim}),
              std::vector<int>({1, 0, 0, ANIM_DEATH_SLASH}));
    EXPECT_EQ(animsOfKind(ANIM_DEATH_SLASH), 1);

    playFrames(&figure, 10);
    EXPECT_EQ(figure.y, 160) << "stays at its height while the animation runs";
    int frames = 10;
    // The limit keeps a figure that never leaves play from hanging the test.
    while (figure.alive && frames < 2000) {
        playFrame(&figure);
        ++frames;
    }
    EXPECT_EQ(figure.alive, 0);
    EXPECT_GT(figure.y, GONE_Y);
    EXPECT_EQ(figure.idleCount, 0);
}

// With no death animation to wait for, the fall begins at once with an upward hop; the first frame
// takes the figure 1 pixel left and 4 up.
TEST_F(FigureTest, DyingWithoutAnimationHopsFirst) {
    usePicture({
        "...",
        "XXX",
    });
    Figure figure = figureAt(16, 160);
    figureDying(&figure, TEXT_BLOWN_UP, 0);
    EXPECT_EQ(figure.vy, HOP_SPEED);
    playFrame(&figure);
    EXPECT_EQ(std::make_pair(figure.x, figure.y), std::make_pair(15, 156));
}

TEST_F(FigureTest, DeathsAreTracedWithTheirCause) {
    const std::string path = testing::TempDir() + "figure_trace.txt";
    ASSERT_TRUE(traceOpen(path.c_str()));
    usePicture({"..."});
    Figure figure = figureAt(16, 100);
    figureDying(&figure, TEXT_IMPALED, ANIM_DEATH_SLASH);
    Figure other = figureAt(16, 100);
    killFigure(&other, TEXT_FELL, 0);
    // The trace is closed before it is read back, so that both lines are in the file.
    traceClose();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "death spikes\ndeath fell\n");
}

} // namespace
