#pragma once

#include "base/gamestate.h"
#include "gfx/font.h"
#include "test_screen.h"
#include "world/actors.h"
#include "world/loader.h"
#include "world/map.h"

#include <utility>

// Every tile and water image is one flat colour of its own, so a pixel tells which
// image was drawn there.
class SceneTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        gfxPrepareBlackScreen();
        for (int n = 0; n < NUM_BLOCKS; n++)
            blocks[n] = flat(16, 16, imageColour(n));
        for (int n = 0; n < NUM_WBLOCKS; n++)
            wblocks[n] = flat(16, 16, imageColour(NUM_BLOCKS + n));
        // Glyphs in the transparent colour: the texts draw nothing over what is checked.
        SDL_Surface *sheet = flat(16 * 96, 16, SDL_MapRGB(screen->format, 255, 0, 255));
        fontbig = createFont(sheet, 16, 16);
        font = createFont(sheet, 8, 8);
        SDL_FreeSurface(sheet);
        background = nullptr;
        allocMaps(40);
        step = 0;
        level = 1;
        lives = 3;
        score = 0;
        stars = 0;
        timeLeft = TIME_FULL;
        airLeft = AIR_FULL;
        paused = escape = workflow = 0;
        messageString[0] = 0;
        pcount = 0;
        killMonsters();
        clearAnims();
        figure = Figure{};
        figure.platform = -1;
    }
    void TearDown() override {
        for (auto &b : blocks)
            freeSurface(std::exchange(b, nullptr));
        for (auto &w : wblocks)
            freeSurface(std::exchange(w, nullptr));
        freeSurface(std::exchange(background, nullptr));
        destroyFonts();
        freeMaps();
        ScreenTest::TearDown();
    }

    static SDL_Surface *flat(int w, int h, Uint32 colour) {
        SDL_Surface *s = createSurface(w, h);
        fillRect(s, 0, 0, w, h, colour);
        return s;
    }
    // Distinct in RGB565 for every image number in use.
    static Uint32 imageColour(int n) { return rgb(screen, (n & 31) << 3, ((n >> 5) & 63) << 2, 200); }
    static Uint32 blockAt(int x, int y) { return pixel(screen, x, y); }

    Figure figure{};
};
