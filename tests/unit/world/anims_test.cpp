/*
 * Drives the block and death animations update by update and checks the maps, the figure and the
 * screen after chosen counts. A test lays out a small picture at the bottom of the 12-row map,
 * clears the shared slots in aos, starts an animation and advances it. Tile animations write into
 * the map and its background copy, pushed blocks travel between cells, and deaths act on the
 * figure passed to the update. The last fixture adds plain coloured tiles so that drawing can be
 * checked by pixel.
 */
#include "fixture.h"

#include "../gfx/test_screen.h"

#include "gfx/gfx_sdl.h"
#include "gfx/sprites.h"
#include "world/actors.h"
#include "world/anims.h"
#include "world/defines.h"
#include "world/map.h"

#include <gtest/gtest.h>

namespace {

int activeAnims() {
    int count = 0;
    for (const Anim &anim : aos)
        count += anim.active;
    return count;
}

// The figure here is a throwaway, so this suits only animations that leave the figure alone; the
// death test passes its own.
void frames(int count) {
    Figure figure{};
    for (int i = 0; i < count; i++)
        updateAnims(&figure);
}

TEST(BlockAnims, TileKindsWriteBothMapsAndEndOnTime) {
    // For each kind, the tiles its cell shows after each update, as (tile, updates) runs;
    // the slot is free after the last.
    const struct {
        int kind;
        int tile;
        std::vector<std::pair<int, int>> shows;
    } cases[] = {
        {ANIM_BREAK, TILE_BREAKABLE, {{200, 8}, {201, 8}, {202, 8}, {203, 8}, {0, 9}}},
        {ANIM_CRUMBLE, TILE_CRUMBLE, {{180, 8}, {181, 8}, {182, 8}, {183, 8}, {0, 9}}},
        {ANIM_TILE12, 0, {{12, 2}}},
        {ANIM_TRAP, TILE_HIDDEN_TRAP, {{87, 4}, {105, 3}}},
        {ANIM_SHINE, TILE_BUMP, {{80, 2}, {100, 2}, {120, 2}, {20, 3}}},
        {ANIM_TRAPDOOR, TILE_TRAPDOOR_OPEN, {{89, 4}, {69, 1}}},
        {ANIM_CHECKPOINT, TILE_CHECKPOINT, {{17, 6}, {18, 6}, {19, 4}}},
        {ANIM_REMOVE, TILE_STAR, {{0, 1}}},
        {ANIM_EXPLODE, TILE_MINE, {{85, 32}}},
    };
    // Pixel (16, 160) is cell (1, 10). The counts of a row add up to the animation's whole length:
    // ANIM_BREAK takes 4 * 8 + 9 = 41 updates, ANIM_SHINE 2 + 2 + 2 + 3 = 9.
    for (const auto &c : cases) {
        usePicture({"...", "..."});
        setBlock(1, 10, c.tile);
        clearAnims();
        ASSERT_EQ(startAnim(16, 160, c.kind), 1);
        int update = 0;
        for (auto [tile, count] : c.shows) {
            for (int i = 0; i < count; i++) {
                // Checked before each update, and again as free after the last, this pins the
                // length exactly: ending one update early or late fails.
                ASSERT_EQ(activeAnims(), 1) << "kind " << c.kind << " ended before update " << update + 1;
                frames(1);
                update++;
                EXPECT_EQ(getBlock(1, 10), tile) << "kind " << c.kind << " update " << update;
                EXPECT_EQ(getOriBlock(1, 10), tile) << "kind " << c.kind << " update " << update;
            }
        }
        EXPECT_EQ(activeAnims(), 0) << "kind " << c.kind << " still runs after " << update << " updates";
    }
}

TEST(BlockAnims, AFlashedBlockCanFlashAgain) {
    usePicture({"?..", "..."});
    clearAnims();
    startAnim(0, 160, ANIM_SHINE);
    frames(9);
    // The nine updates before this are one full shine, so the slot is free again and the block
    // shows its resting tile, which must be accepted as a new start.
    EXPECT_EQ(startAnim(0, 160, ANIM_SHINE), 1);
    frames(1);
    EXPECT_EQ(getBlock(0, 10), 80);
}

TEST(BlockAnims, PushedBlockSlidesThenFallsACellPerFourUpdates) {
    usePicture({
        ".H...", //
        "XX...", //
        "XX...", //
        "XXXXX", //
    });
    clearAnims();
    // The push starts in cell (1, 8). Row 8 has nothing under column 2 until the floor in row 11,
    // so the block moves one cell right and then drops to row 10. Tile 240 marks the cells it
    // occupies on the way.
    ASSERT_EQ(startAnim(16, 128, ANIM_SLIDE_RIGHT), 1);
    frames(1); // both cells blocked while it slides
    EXPECT_EQ(mapRow(8), ".{240}{240}..");
    EXPECT_EQ(mapRow(8, mapOri), ".H..."); // the background keeps what lies under both cells
    frames(3);                             // arrives over the gap and goes on falling
    EXPECT_EQ(mapRow(8), "..{240}..");
    EXPECT_EQ(mapRow(9), "XX{240}..");
    frames(3);
    EXPECT_EQ(mapRow(8), ".....");
    EXPECT_EQ(mapRow(9), "XX{240}..");
    EXPECT_EQ(mapRow(10), "XX{240}..");
    frames(4); // lands on the wall
    EXPECT_EQ(mapRows(), (std::vector<std::string>{".....", ".....", ".....", ".....", ".....", ".....",
                                                   ".....", ".....", ".....", "XX...", "XXH..", "XXXXX"}));
    // The landed block is written to the play map only; the background copy still has an empty
    // cell there.
    EXPECT_EQ(mapRow(10, mapOri), "XX...");
    EXPECT_EQ(activeAnims(), 0);
}

TEST(BlockAnims, TheBlockOnTopFallsIntoTheFreedCell) {
    usePicture({
        ".H....", //
        ".H....", //
        "XXXXXX", //
    });
    clearAnims();
    startAnim(16, 160, ANIM_SLIDE_RIGHT);
    frames(4);
    // The test started only the lower block. Its arrival sets off the fall of the one above, which
    // now holds both its old cell and the freed one.
    EXPECT_EQ(mapRow(9), ".{240}....");
    EXPECT_EQ(mapRow(10), ".{240}H...");
    frames(4);
    EXPECT_EQ(mapRow(9), "......");
    EXPECT_EQ(mapRow(10), ".HH...");
    EXPECT_EQ(activeAnims(), 0);
}

TEST(BlockAnims, ABlockSlidingLeftOverAPitFallsOutOfTheStage) {
    usePicture({
        "X.H", //
        "X.X", //
    });
    clearAnims();
    startAnim(32, 160, ANIM_SLIDE_LEFT);
    // Enough updates for the slide into column 1 and the fall through rows 10 and 11. No block may
    // be left behind in the bottom row.
    frames(11);
    EXPECT_EQ(mapRow(10), "X..");
    EXPECT_EQ(mapRow(11), "X.X");
    EXPECT_EQ(mapRow(11, mapOri), "X.X");
    EXPECT_EQ(activeAnims(), 0);
}

TEST(BlockAnims, SlotsAreReusedOrRefused) {
    usePicture({"................", "................"});
    clearAnims();
    for (int column = 0; column < MAX_ANIMS; column++) {
        EXPECT_EQ(startAnim(column * 16, 160, ANIM_IDLE), 1);
    }
    const auto before = aos;
    EXPECT_EQ(startAnim(0, 176, ANIM_REMOVE), 0); // a 17th start: nothing happens
    for (int i = 0; i < MAX_ANIMS; i++)
        EXPECT_EQ(aos[i].kind, before[i].kind) << "slot " << i;

    // Slot 3 stores its cell (3, 10); a start passing those very numbers restarts it.
    frames(5);
    // The return value is 0 here as well as for a refused start, so 0 does not mean that nothing
    // changed: slot 3 has taken the new kind.
    EXPECT_EQ(startAnim(3, 10, ANIM_SHINE), 0);
    EXPECT_EQ(aos[3].kind, ANIM_SHINE);
    EXPECT_EQ(aos[3].frame, 0);
    EXPECT_EQ(aos[3].x, 0); // now the cell of pixel (3, 10)
}

TEST(BlockAnims, DeathsHandTheFigureBackToItsFall) {
    const struct {
        int kind;
        int length;      // updates until the figure is released
        bool staysAlive; // the slot keeps running after that
        int kindAfter;
        int frameAfter;
    } cases[] = {
        {ANIM_DEATH_SUICIDE, 64, true, ANIM_DEATH_SUICIDE, 23},
        {ANIM_DEATH_CRUSHED, 32, false, 0, 0},
        {ANIM_DEATH_DROWNED, 64, true, ANIM_DROWNED_LOOP, 0},
        {ANIM_DEATH_EXPLODE, 64, false, 0, 0},
        {ANIM_DEATH_DEAD, 64, false, 0, 0},
        {ANIM_DEATH_SLASH, 64, false, 0, 0},
    };
    for (const auto &c : cases) {
        usePicture({"...", "..."});
        clearAnims();
        Figure figure{};
        figure.x = 20;
        figure.y = 150;
        figure.deathAnim = c.kind;
        ASSERT_EQ(startAnim(figure.x, figure.y, c.kind), 1);
        EXPECT_EQ(aos[0].x, 20); // death kinds keep pixels
        // Runs one update short of the length, so the next single call must be the one that
        // releases the figure.
        for (int i = 1; i < c.length; i++)
            updateAnims(&figure);
        EXPECT_EQ(figure.y, 150) << "kind " << c.kind;
        EXPECT_EQ(aos[0].active, 1) << "kind " << c.kind;
        updateAnims(&figure);
        EXPECT_EQ(figure.y, 1250) << "kind " << c.kind;
        EXPECT_EQ(figure.deathAnim, 0) << "kind " << c.kind;
        EXPECT_EQ(aos[0].active, c.staysAlive ? 1 : 0) << "kind " << c.kind;
        if (c.staysAlive) {
            EXPECT_EQ(aos[0].kind, c.kindAfter) << "kind " << c.kind;
            EXPECT_EQ(aos[0].frame, c.frameAfter) << "kind " << c.kind;
            // A hundred updates are more than the 64 of the longest death, so a slot that released
            // the figure a second time would be noticed.
            figure.y = 1300; // later rounds leave the figure alone
            for (int i = 0; i < 100; i++)
                updateAnims(&figure);
            EXPECT_EQ(figure.y, 1300) << "kind " << c.kind;
            EXPECT_EQ(aos[0].active, 1) << "kind " << c.kind;
        }
        EXPECT_EQ(mapRows(), (std::vector<std::string>(12, "..."))) << "kind " << c.kind;
    }
}

} // namespace

namespace {

class AnimPictures : public ScreenTest {
  protected:
    // The base set-up runs first because colour() and the last fill both use screen.
    void SetUp() override {
        ScreenTest::SetUp();
        for (int n : {TILE_PUSH, TILE_WATER, 197, 224}) {
            blocks[n] = createSurface(16, 16);
            fillRect(blocks[n], 0, 0, 16, 16, colour(n));
        }
        fillRect(screen, 0, 0, 320, 240, BLACK);
    }
    void TearDown() override {
        // Clearing each pointer after freeing it keeps a later test from drawing or freeing the
        // same surface again.
        for (SDL_Surface *&block : blocks) {
            if (block) freeSurface(block);
            block = nullptr;
        }
        ScreenTest::TearDown();
    }
    // Red and green both depend on the tile number, so for 0 to 255 each tile has its own colour
    // and a pixel tells which picture was drawn.
    static Uint32 colour(int n) { return rgb(screen, n, 255 - n, 128); }
};

TEST_F(AnimPictures, MovingBlocksExplosionsAndDeathsDrawAtTheirPlaces) {
    usePicture({".H~..", "XXXXX"});
    clearAnims();
    startAnim(16, 160, ANIM_SLIDE_RIGHT);   // slot 0
    startAnim(48, 32, ANIM_EXPLODE);        // slot 1, cell (3, 2)
    startAnim(100, 50, ANIM_DEATH_EXPLODE); // slot 2
    Figure figure{};
    // Updating slots one at a time gives each animation its own age; updateAnims would advance
    // them together.
    for (int i = 0; i < 9; i++)
        updateAnimation(&aos[2], &figure);
    for (int i = 0; i < 5; i++)
        updateAnimation(&aos[1], &figure);
    for (int i = 0; i < 2; i++)
        updateAnimation(&aos[0], &figure);
    // Scrolls the view 8 pixels, so everything appears 8 further left. The block, halfway from x
    // 16 to 32, is at 24 and shows at 16 to 31. The water cell at 32 shows at 24 to 39, with only
    // 32 to 39 left uncovered. The explosion moves from 48 to 40 and the death from 100 to 92.
    step = 8;
    drawAnimations();

    // The block is halfway (8 pixels) into the water cell, drawn over what lies there.
    EXPECT_EQ(pixel(screen, 16, 160), colour(TILE_PUSH));
    EXPECT_EQ(pixel(screen, 31, 175), colour(TILE_PUSH));
    EXPECT_EQ(pixel(screen, 32, 160), colour(TILE_WATER));
    EXPECT_EQ(pixel(screen, 39, 175), colour(TILE_WATER));
    EXPECT_EQ(pixel(screen, 40, 160), BLACK);
    EXPECT_EQ(pixel(screen, 15, 160), BLACK);      // the source cell's background was the block itself
    EXPECT_EQ(pixel(screen, 40, 32), colour(224)); // second explosion picture
    EXPECT_EQ(pixel(screen, 92, 50), colour(197)); // second picture of the beetle's death
    EXPECT_EQ(pixel(screen, 107, 65), colour(197));
}

} // namespace
