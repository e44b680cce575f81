/*
 * Builds one picture of the game in the back buffer from back to front: drawScreen lays down the
 * background, the plane 0 tiles, the sprites, the plane 1 tiles and last the title or the status
 * line and texts. The shared view position step places background and tiles, while level, workflow
 * and paused choose what appears. Blinking and tile animation follow from the frame number alone.
 * The credits line keeps its own state, which resetScroller must set up before advanceScroller
 * moves it and the title reads it.
 */
#include "gfx/scene.h"

#include "app/fpshelper.h"
#include "app/i18n.h"
#include "game/gamestate.h"
#include "gfx/font.h"
#include "gfx/gfx_sdl.h"
#include "gfx/scale.h"
#include "gfx/sprites.h"
#include "world/actors.h"
#include "world/defines.h"
#include "world/loader.h"
#include "world/map.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>

const char *scroller = nullptr;
int scrollmax = 0;
int scrollidx = 0;
int scrolldx = 0;

namespace {

constexpr int VIEW_COLUMNS = 21; // a view that is not on the grid shows parts of 21 columns
constexpr int WATER_FIRST = 160;
constexpr int WATER_LAST = 161;
constexpr int MINE_IMAGE = 220; // the mine flashes through images 220..222

// Status line.
constexpr int BAR_X = 64;
constexpr int BAR_WIDTH = 248;
constexpr int BAR_HEIGHT = 5;
constexpr int STATUS_Y = 216;

// Title screen.
constexpr int CREDITS_CHARS = 41;
constexpr int SCROLL_SUBSTEPS = 16; // half pixels in one 8-pixel character

struct MenuItem {
    int text;
    int y;
};
// The order fixes the numbers: workflow counts from 1, so 1 selects the first entry and 0 none.
constexpr MenuItem title_menu[] = {
    {TEXT_NEW_GAME, 104}, {TEXT_CONTINUE_GAME, 122}, {TEXT_HISCORES, 140},
    {TEXT_OPTIONS, 158},  {TEXT_EXIT, 176},
};
constexpr MenuItem pause_menu[] = {{TEXT_SUICIDE, 124}, {TEXT_GO_ON, 142}, {TEXT_EXIT, 160}};

bool blinkOn(int frame) {
    return (frame & BLINK_BIT) == 0;
}

// The background scrolls at half the speed of the play field and repeats sideways.
void drawBackground() {
    if (!background) {
        fillRect(screen, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, BLACK);
        return;
    }
    // With a width of 320 and step at -10, halving gives -5, the remainder stays -5, and adding
    // 320 before the second remainder gives 315.
    const int width = surfaceWidth(background);
    // A stage narrower than the view scrolls to a negative step: wrap into the picture.
    const int off = ((step >> 1) % width + width) % width;
    blitWrapped(background, off, screen);
    fillRect(screen, 0, PLAYFIELD_HEIGHT, SCREEN_WIDTH, SCREEN_HEIGHT - PLAYFIELD_HEIGHT, BLACK);
}

// A drowned figure's air keeps falling below 0; an unclamped share would paint over the status line.
void drawBar(int y, int share, uint32_t bright, uint32_t dark) {
    share = std::clamp(share, 0, BAR_WIDTH);
    fillRect(screen, BAR_X, y, share, BAR_HEIGHT, bright);
    fillRect(screen, BAR_X + share, y, BAR_WIDTH - share, BAR_HEIGHT, dark);
}

void drawBars() {
    drawTextAt(screen, getText(TEXT_HURRY), 4, 196, font);
    // Multiplying before dividing keeps the fraction: with half of TIME_FULL left the bar gets 124
    // bright pixels, where dividing first would give 0.
    drawBar(198, timeLeft * BAR_WIDTH / TIME_FULL, RED, DRED);
    drawTextAt(screen, getText(TEXT_OXYGEN), 4, 206, font);
    drawBar(208, airLeft * BAR_WIDTH / AIR_FULL, BLUE, DBLUE);
}

// The checkpoint flag rises as the last rings are taken.
int flagIcon() {
    if (stars >= 2) return TILE_CHECKPOINT;
    if (stars == 1) return TILE_CHECKPOINT_HALF;
    return TILE_CHECKPOINT_TAKEN;
}

void drawStatusLine() {
    blitTile(TILE_IDLE_FIGURE, 16, STATUS_Y);
    drawTextAt(screen, "X", 40, STATUS_Y, fontbig);
    drawNumberAt(screen, lives, 64, STATUS_Y, 2, 1, fontbig);
    blitTile(TILE_SCORE_COIN, 104, STATUS_Y);
    drawNumberAt(screen, score, 124, STATUS_Y, 4, 1, fontbig);
    blitTile(TILE_STAR, 196, STATUS_Y);
    drawNumberAt(screen, stars, 216, STATUS_Y, 2, 1, fontbig);
    blitTile(flagIcon(), 256, STATUS_Y);
    drawNumberAt(screen, level, 276, STATUS_Y, 2, 1, fontbig);
}

// The selected item blinks; the others stay.
void drawMenu(const MenuItem *items, int count, int frame) {
    for (int i = 0; i < count; i++)
        if (i + 1 != workflow || blinkOn(frame))
            drawTextCenterAt(screen, getText(items[i].text), items[i].y, fontbig);
}

void drawTitle(int frame) {
    blitImage(logo, (SCREEN_WIDTH - surfaceWidth(logo)) >> 1,
              ((SCREEN_HEIGHT - surfaceHeight(logo)) >> 1) - 56, screen);
    drawTextCenterAt(screen, TITLE_VERSION, 208, fontbig);
    // The text shifts left by 0 to 7 pixels within a character; the 41st character fills the gap
    // this opens to the right of forty 8-pixel ones.
    drawTextNAt(screen, scroller + scrollidx, CREDITS_CHARS, -(scrolldx >> 1), 196, font);
    if (workflow == 0) {
        if (blinkOn(frame)) drawTextCenterAt(screen, getText(TEXT_PRESS_START), 128, fontbig);
    } else {
        drawMenu(title_menu, 5, frame);
    }
}

bool outOfPlay(const Figure *figure) {
    return !figure->alive || figure->dying;
}

void drawStageTexts(int frame, const Figure *figure) {
    const bool message = lives > 0 && messageString[0] != 0;
    const bool deathMessage = message && (!figure->alive || (figure->dying && figure->deathAnim == 0));
    // Dimming comes before any text so that the texts stay bright. While the figure is dying, its
    // message dims the scene only once deathAnim is 0, though the text already blinks.
    if (deathMessage || frame <= OPENING_FRAMES || paused) darken();
    if (paused) {
        drawTextCenterAt(screen, getText(TEXT_PAUSE), 96, fontbig);
        drawMenu(pause_menu, 3, frame);
        return;
    }
    if (escape) return;
    if (blinkOn(frame)) {
        if (message && outOfPlay(figure))
            drawTextCenterAt(screen, messageString, 96, fontbig);
        else if (frame <= OPENING_FRAMES)
            drawTextCenterAt(screen, getText(TEXT_RUN), 96, fontbig);
    }
    if (figure->atDoor && figure->alive && !figure->dying) {
        drawTextCenterAt(screen, getText(TEXT_FORGOT_RINGS), 96, fontbig);
        drawTextCenterAt(screen, getText(TEXT_SUICIDE_HINT), 120, font);
    }
}

// Tile image for this frame (a number of tileSurface): water and mines are animated,
// every 8 frames.
int tileImage(int t, int frame) {
    // Four phases of two water images follow the ordinary blocks: tile 161 at frame 20 is in phase
    // 2 and gives NUM_BLOCKS + 1 + 4.
    if (t >= WATER_FIRST && t <= WATER_LAST) return NUM_BLOCKS + (t - WATER_FIRST) + 2 * ((frame >> 3) & 3);
    if (t == TILE_MINE) {
        int m = (frame >> 3) % 3;
        // A negative frame leaves a negative remainder: STILL_FRAME gives -1, which becomes 2, so
        // image 222.
        if (m < 0) m += 3;
        return MINE_IMAGE + m;
    }
    return t;
}

} // namespace

void resetScroller() {
    if (!scroller) scroller = getText(TEXT_CREDITS);
    scrollmax = static_cast<int>(std::strlen(scroller));
    scrollidx = 0;
    scrolldx = 0;
}

void advanceScroller() {
    if (++scrolldx < SCROLL_SUBSTEPS) return;
    scrolldx = 0;
    if (++scrollidx >= scrollmax) scrollidx = 0;
}

void drawTiles(int frame, int plane) {
    const int c0 = step >> 4;
    for (int i = 0; i < VIEW_COLUMNS; i++) {
        // With 16-pixel tiles and step at 37, c0 is 2, the first column lands at -5 and the last
        // at 315.
        const int x =
            TILE_SIZE * (c0 + i) - step; // also right for a short stage, whose view starts left of it
        // Drops columns wholly outside the 320-pixel view, such as the 21st at x = 320 when the
        // view is on the grid.
        if (x + 15 > 334 || x < -15) continue;
        for (int r = 0; r < MAP_ROWS; r++) {
            const int t = getBlock(c0 + i, r);
            // The range tests must come first, since t then indexes block_plan.
            if (t <= 0 || t >= TILE_BLOCKER || block_plan[t] != plane) continue;
            blitTile(tileImage(t, frame), x, TILE_SIZE * r);
        }
    }
}

void drawScreen(int frame, Figure *figure, int present) {
    if (!skipFrame) {
        drawBackground();
        if (level > 0) drawBars();
        drawTiles(frame, 0);
        drawPlatforms();
        drawMonsters();
        drawAnimations();
        // The frame test comes first, so figure is not read for STILL_FRAME and may be null there.
        // While deathAnim is set, the figure's own sprite is left out.
        if (frame > OPENING_FRAMES && figure->alive && figure->deathAnim == 0)
            drawSprite(figure->x, figure->y, figure->frame);
        drawTiles(frame, 1);
        if (level == 0) {
            if (workflow >= 0) drawTitle(frame);
        } else {
            drawStatusLine();
            if (frame >= 0) drawStageTexts(frame, figure);
        }
    }
    if (present) {
        if (!skipFrame) flipScreen();
        // Pacing is called for skipped frames too; only drawing and flipping are left out.
        controlFPS();
    }
}
