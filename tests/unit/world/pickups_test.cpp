/*
 * Checks what picking things up does to the score, the lives, the ring count and the door. The
 * scoring functions are called directly with the globals score and lives set by hand. The other
 * tests place a figure on or before a pickup and run whole frames, because an effect may need the
 * animation step of a later frame. They then read the tiles back with mapRow, which writes a tile
 * that has no picture character as its number in braces.
 */
#include "world/pickups.h"

#include "base/gamestate.h"
#include "fixture.h"
#include "play.h"
#include "world/defines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PickupsTest : public testing::Test {
  protected:
    void SetUp() override { resetActors(); }
};

TEST_F(PickupsTest, EveryNewHundredGivesOneLife) {
    struct Case {
        int score, lives, points;
        int newScore, newLives;
    };
    // A life is due when score / 100 changes, however far it jumps: 50 + 300 goes from 0 to 3 and
    // still gives one. The score is capped at 9999 before the comparison, so 9998 + 3 stays at 99
    // hundreds, and lives stop at 99.
    const Case cases[] = {
        {99, 6, 1, 100, 7},    // a ring crosses into the next hundred
        {290, 6, 20, 310, 7},  // a bonus
        {97, 98, 3, 100, 99},  // a stomp up to the most lives
        {97, 99, 3, 100, 99},  // lives are full
        {150, 6, 3, 153, 6},   // same hundred
        {9998, 6, 3, 9999, 6}, // capped, and the hundreds stay 99
        {9999, 6, 1, 9999, 6}, // a full score takes nothing more
        {50, 6, 300, 350, 7},  // however many hundreds: one life
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.score << " + " << c.points << " with " << c.lives << " lives");
        score = c.score;
        lives = c.lives;
        addScore(c.points);
        EXPECT_EQ(score, c.newScore);
        EXPECT_EQ(lives, c.newLives);
    }
}

TEST_F(PickupsTest, BonusesCountedApartGrantALifeOnlyWhenAsked) {
    struct Case {
        int score, points, grant;
        int result, newScore, newLives;
    };
    // The result reports the crossed hundred whether or not the life is granted: 180 + 50 returns
    // 1 in both cases, but lives rise only with grant 1.
    const Case cases[] = {
        {180, 50, 0, 1, 230, 6},
        {180, 50, 1, 1, 230, 7},
        {180, 10, 1, 0, 190, 6},
        {9999, 50, 1, 0, 9999, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.score << " + " << c.points << " grant " << c.grant);
        score = c.score;
        lives = 6;
        EXPECT_EQ(addScore2(c.points, c.grant), c.result);
        EXPECT_EQ(score, c.newScore);
        EXPECT_EQ(lives, c.newLives);
    }
}

// A stage with rings, its door shut at load, and a figure walking right through it.
TEST_F(PickupsTest, TheLastRingOpensTheExit) {
    ASSERT_TRUE(loadPicture({
        "..........Dd",
        "@.o.o.o...Ee",
        "XXXXXXXXXXXX",
    }));
    ASSERT_EQ(stars, 3);
    Figure figure = figureAt(16, 160);
    figure.atDoor = 1;
    // The rings lie at x 32, 64 and 96, so the loop ends as the figure reaches the last one. The
    // door is looked at after each frame that leaves a ring uncounted.
    while (figure.x < 96) {
        playFrame(&figure, RIGHT);
        if (stars > 0) {
            EXPECT_EQ(mapRow(10).substr(10), "{58}{59}") << "shut while rings are left";
        }
    }
    // A frame runs animations before the figure walks, so one more frame lets them act on what the
    // last step started.
    playFrame(&figure);
    EXPECT_EQ(stars, 0);
    EXPECT_EQ(score, 3);
    EXPECT_EQ(figure.atDoor, 0);
    EXPECT_EQ(mapRow(9).substr(10), "Dd");
    EXPECT_EQ(mapRow(10), "..........Ee") << "the rings are gone and the door is open";
    EXPECT_EQ(mapRow(10, mapOri).substr(10), "{58}{59}") << "the background keeps the shut door";
}

TEST_F(PickupsTest, ARingNobodyCountedOpensNothing) {
    usePicture(
        {
            "12.",
            "34o",
            "XXX",
        },
        "legend 1 38\nlegend 2 39\nlegend 3 58\nlegend 4 59");
    // The legend draws a shut door by tile number, and door is pointed at it by hand. The
    // uncounted ring takes stars from 0 to -1, and since the door opens only when the count
    // arrives at 0, it stays shut though the ring still pays.
    door = 9; // column 0, row 9
    stars = 0;
    Figure figure = figureAt(32, 160);
    figure.atDoor = 1;
    playFrames(&figure, 2);
    EXPECT_EQ(stars, -1);
    EXPECT_EQ(score, 1);
    EXPECT_EQ(figure.atDoor, 1);
    EXPECT_EQ(mapRow(9), "{38}{39}.");
    EXPECT_EQ(mapRow(10), "{58}{59}.");
}

TEST_F(PickupsTest, AnExtraLifeNeedsAFreeAnimationSlot) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "all slots busy" : "a slot free");
        resetActors();
        usePicture({
            ".L.",
            "XXX",
        });
        // With no slot free the pickup must stay in the map and give nothing, so it can still be
        // taken later.
        if (full) fillAnims();
        Figure figure = figureAt(16, 160);
        playFrames(&figure, 2);
        EXPECT_EQ(lives, full ? 6 : 7);
        EXPECT_EQ(mapRow(10), full ? ".L." : "...");
    }
}

TEST_F(PickupsTest, ARingIsCountedOnceEvenWhileNoAnimationSlotIsFree) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "all slots busy" : "a slot free");
        resetActors();
        usePicture({
            ".o.",
            "XXX",
        });
        // Two rings are counted but one is drawn, so taking it leaves 1 and the door plays no
        // part. Standing on it for five frames would show a second count.
        stars = 2;
        if (full) fillAnims();
        Figure figure = figureAt(16, 160);
        playFrames(&figure, 5);
        EXPECT_EQ(stars, full ? 2 : 1);
        EXPECT_EQ(score, full ? 0 : 1);
        EXPECT_EQ(mapRow(10), full ? ".o." : "...");
    }
}

TEST_F(PickupsTest, TheBonusLeavesItsMarkInBothMaps) {
    usePicture({
        ".$.",
        "XXX",
    });
    score = 290;
    Figure figure = figureAt(16, 160);
    playFrames(&figure, 2);
    EXPECT_EQ(score, 310);
    EXPECT_EQ(lives, 7);
    EXPECT_EQ(getBlock(1, 10), TILE_BONUS_TAKEN);
    EXPECT_EQ(getOriBlock(1, 10), TILE_BONUS_TAKEN);
}

} // namespace
