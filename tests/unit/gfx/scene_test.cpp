/*
 * Draws small scenes into the fixture's 320x240 software screen and reads single pixels back to
 * learn which image landed where. Each test sets the world through globals such as step, stars,
 * level and timeLeft, calls drawTiles for one plane or drawScreen for the whole picture, and
 * compares pixels with imageColour, the flat colour of a tile number. The screen and the globals
 * last through a test, so cases that share one either overwrite the pixels they check or clear the
 * screen first.
 */
#include "gfx/scene.h"

#include "game/gamestate.h"
#include "scene_fixture.h"
#include "world/actors.h"
#include "world/loader.h"
#include "world/map.h"

namespace {

// A view pixel x shows world column (step + x) / 16. At step 7, x 8 is world pixel 15 and still
// tile 1, x 9 is pixel 16 and tile 2, and x 313 is pixel 320, where column 20 with tile 21 comes
// into view.
TEST_F(SceneTest, VisibleColumnsFollowTheScrollPosition) {
    for (int c = 0; c < 21; c++)
        setBlock(c, 0, c + 1); // column c shows tile c + 1, all behind the sprites
    struct Case {
        int step, x, tile; // the pixel (x, 0) shows tile, or the backdrop for 0
    };
    const Case cases[] = {
        {0, 0, 1},    {0, 319, 20}, // column 20 lies at 320: out of view
        {7, 0, 1},    {7, 8, 1},    {7, 9, 2},
        {7, 313, 21}, {7, 319, 21}, {16, 0, 2}, // whole columns scrolled past are not looked at
    };
    for (const Case &c : cases) {
        step = c.step;
        // Cleared for each case, so that a tile left by the case before cannot pass for one drawn
        // now.
        fillRect(screen, 0, 0, 320, 240, BLACK);
        drawTiles(0, 0);
        EXPECT_EQ(blockAt(c.x, 0), imageColour(c.tile)) << "step " << c.step << " x " << c.x;
    }
}

// The front plane is drawn first on a black screen, so black at (0, 0) proves that it skipped tile
// 21. There is no clearing before the second plane, so the last check finds the blocker's cell
// untouched by both.
TEST_F(SceneTest, EachPlaneDrawsOnlyItsOwnTilesAndNeverTheBlocker) {
    setBlock(0, 0, 21);  // behind the sprites
    setBlock(1, 0, 81);  // in front of them
    setBlock(2, 0, 240); // the invisible blocker
    fillRect(screen, 0, 0, 320, 240, BLACK);
    drawTiles(0, 1);
    EXPECT_EQ(blockAt(0, 0), BLACK);
    EXPECT_EQ(blockAt(16, 0), imageColour(81));
    drawTiles(0, 0);
    EXPECT_EQ(blockAt(0, 0), imageColour(21));
    EXPECT_EQ(blockAt(32, 0), BLACK);
}

// The picture number is frame / 8 rounded down, taken modulo 3 for the mine (220 to 222) and
// modulo 4 for the water. Frame 24 gives 3, so mine 220 and water pair 3; frame -1 gives -1, which
// wraps to mine 222 and pair 3. Tiles 160 and 161 show the two halves of a pair.
TEST_F(SceneTest, WaterAndMinesAnimateEveryEightFramesAlsoBeforeTheFirst) {
    setBlock(0, 0, 140);
    setBlock(1, 0, 160);
    setBlock(2, 0, 161);
    struct Case {
        int frame, mine, water; // images: mine of the block sheet, water pair index
    };
    const Case cases[] = {
        {-1, 222, 3}, {0, 220, 0}, {7, 220, 0}, {8, 221, 1}, {16, 222, 2}, {24, 220, 3}, {32, 221, 0},
    };
    for (const Case &c : cases) {
        drawTiles(c.frame, 0);
        EXPECT_EQ(blockAt(0, 0), imageColour(c.mine)) << "frame " << c.frame;
        EXPECT_EQ(blockAt(16, 0), imageColour(NUM_BLOCKS + 2 * c.water)) << "frame " << c.frame;
        EXPECT_EQ(blockAt(32, 0), imageColour(NUM_BLOCKS + 2 * c.water + 1)) << "frame " << c.frame;
    }
}

// The bright part is the share of 248 pixels, rounded down and held between 0 and 248: air 619 of
// 620 gives 247.6 and so 247, and time 1 lights nothing. Negative and overfull values stop at the
// ends.
TEST_F(SceneTest, BarsShowTheShareOfTimeAndAirLeft) {
    struct Case {
        int time, air, timeBright, airBright; // bright pixels of each 248-pixel bar
    };
    const Case cases[] = {{TIME_FULL, AIR_FULL, 248, 248},
                          {4500, 310, 124, 124},
                          {0, 0, 0, 0},
                          {1, 619, 0, 247},
                          {0, -40, 0, 0},
                          {TIME_FULL + 9000, AIR_FULL + 620, 248, 248}};
    for (const Case &c : cases) {
        timeLeft = c.time;
        airLeft = c.air;
        drawScreen(200, &figure, 0);
        // Both bars cover x 64 to 311. The fatal assertion ends the test at the first wrong pixel
        // instead of reporting each one of a bar.
        for (int x = 64; x < 312; x++) {
            ASSERT_EQ(blockAt(x, 198), x < 64 + c.timeBright ? RED : DRED) << "time " << c.time << " x " << x;
            ASSERT_EQ(blockAt(x, 212), x < 64 + c.airBright ? BLUE : DBLUE) << "air " << c.air << " x " << x;
        }
        EXPECT_EQ(blockAt(312, 198), BLACK);
        EXPECT_EQ(blockAt(63, 212), BLACK);
        EXPECT_EQ(blockAt(312, 212), BLACK);
    }
}

// The fixture leaves time and air full, so with level 1 the pixel at (64, 198) would be bright
// red.
TEST_F(SceneTest, TestStageHasNoBars) {
    level = -1;
    drawScreen(200, &figure, 0);
    EXPECT_EQ(blockAt(64, 198), BLACK);
    EXPECT_EQ(blockAt(64, 208), BLACK);
}

// The flag's image is 19 minus the stars, with the stars held between 0 and 2: five or two give
// 17, one gives 18, none or fewer give 19.
TEST_F(SceneTest, StatusIconsAndTheFlagRisingWithTheLastRings) {
    struct Case {
        int stars, flag;
    };
    for (const Case c : {Case{5, 17}, Case{2, 17}, Case{1, 18}, Case{0, 19}, Case{-1, 19}}) {
        stars = c.stars;
        drawScreen(200, &figure, 0);
        EXPECT_EQ(blockAt(16, 216), imageColour(24));
        EXPECT_EQ(blockAt(104 + 15, 216 + 15), imageColour(42));
        EXPECT_EQ(blockAt(196, 216), imageColour(41));
        EXPECT_EQ(blockAt(256, 216), imageColour(c.flag)) << "stars " << c.stars;
    }
}

// Column x has colour x, so a pixel names its picture column. Step 100 starts at column 50: x 149
// shows 199, x 150 wraps to 0, and x 319 shows 369 - 200 = 169. Step -60 starts at -30, which
// wraps to 170.
TEST_F(SceneTest, BackgroundScrollsAtHalfSpeedAndRepeats) {
    background = createSurface(200, 192);
    for (int x = 0; x < 200; x++)
        fillRect(background, x, 0, 1, 192, imageColour(x));
    step = 100;
    drawScreen(200, &figure, 0);
    EXPECT_EQ(blockAt(0, 50), imageColour(50));
    EXPECT_EQ(blockAt(149, 50), imageColour(199));
    EXPECT_EQ(blockAt(150, 50), imageColour(0));
    EXPECT_EQ(blockAt(319, 50), imageColour(169));
    EXPECT_EQ(blockAt(0, 200), BLACK); // the status line's backdrop

    // A stage narrower than the view starts left of it: the background still fills the view.
    step = -60;
    fillRect(screen, 0, 0, 320, 240, rgb(screen, 1, 2, 3));
    drawScreen(200, &figure, 0);
    EXPECT_EQ(blockAt(0, 50), imageColour(170));
    EXPECT_EQ(blockAt(29, 50), imageColour(199));
    EXPECT_EQ(blockAt(30, 50), imageColour(0));
}

// Every view column shows picture column (step / 2 + x) mod width, at odd offsets into
// the picture as at even ones, whatever its width; rows stay rows.
TEST_F(SceneTest, BackgroundColumnsFollowTheScrollAtEveryOffset) {
    // The width 161 is odd and narrower than half the view, so the picture can repeat more than
    // once within a row.
    for (int width : {200, 320, 161}) {
        background = createSurface(width, 192);
        for (int y = 0; y < 192; y++)
            for (int x = 0; x < width; x++)
                setPixel(background, x, y, imageColour(x) ^ Uint32(y));
        for (int at : {0, 2, 3, 101, 199, 639, -61, -3}) {
            step = at;
            drawScreen(200, &figure, 0);
            // The shift rounds down for negative steps too, and adding the width before the second
            // modulo lifts a negative remainder: -61 gives -31, which is 169 for width 200.
            const int off = ((at >> 1) % width + width) % width;
            for (int y = 0; y < 192; y += 7)
                for (int x = 0; x < 320; x++)
                    ASSERT_EQ(blockAt(x, y), imageColour((off + x) % width) ^ Uint32(y))
                        << "width " << width << " step " << at << " at " << x << "," << y;
        }
        // The pointer is cleared because TearDown frees background as well. An assertion that
        // fails above leaves the picture to TearDown.
        freeSurface(background);
        background = nullptr;
    }
}

// Cell (5, 5) starts at pixel (80, 80). Phase 180 is the last dimmed one and 181 the first with
// full colours and the figure.
TEST_F(SceneTest, OpeningPhaseDimsTheSceneAndHidesTheFigure) {
    setBlock(5, 5, 21);
    placeFigure(&figure, 32, 32);
    const Uint32 full = imageColour(21);
    drawScreen(180, &figure, 0);
    EXPECT_NE(blockAt(80, 80), full) << "dimmed";
    EXPECT_NE(blockAt(32, 32), imageColour(24)) << "no figure yet";
    drawScreen(181, &figure, 0);
    EXPECT_EQ(blockAt(80, 80), full);
    EXPECT_EQ(blockAt(32, 32), imageColour(24));
    drawScreen(-1, &figure, 0);
    EXPECT_EQ(blockAt(80, 80), full) << "a still picture is never dimmed";
    EXPECT_NE(blockAt(32, 32), imageColour(24)) << "nor shows the figure";
}

// A message and a running death animation together do not dim yet; alive falling to 0 is what
// turns the dimming on.
TEST_F(SceneTest, PendingDeathMessageDimsOnlyOnceTheAnimationIsOver) {
    setBlock(5, 5, 21);
    placeFigure(&figure, 32, 32);
    setMessage("SPLAT");
    figure.dying = 1;
    figure.deathAnim = 14;
    drawScreen(200, &figure, 0);
    EXPECT_EQ(blockAt(80, 80), imageColour(21));
    figure.alive = 0;
    drawScreen(200, &figure, 0);
    EXPECT_NE(blockAt(80, 80), imageColour(21));
    lives = 0; // game over draws its own texts, undimmed
    drawScreen(200, &figure, 0);
    EXPECT_EQ(blockAt(80, 80), imageColour(21));
}

} // namespace
