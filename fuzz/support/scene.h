#pragma once

#include "gfx/font.h"
#include "gfx/gfx_sdl.h"

#include <SDL.h>

// A 320x240 back buffer in the handheld's RGB565 with plain images for every block, water
// tile and glyph, made once, so a fuzz target can draw whole scenes without any data files.
inline void prepareScene() {
    if (screen) return;
    screen = SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_WIDTH, SCREEN_HEIGHT, 16, 0xF800, 0x07E0, 0x001F, 0);
    gfxInitColors();
    gfxPrepareBlackScreen();
    auto flat = [](int w, int h, Uint32 colour) {
        SDL_Surface *s = createSurface(w, h);
        fillRect(s, 0, 0, w, h, colour);
        return s;
    };
    for (int n = 0; n < NUM_BLOCKS; n++)
        blocks[n] = flat(16, 16, Uint32(n * 97));
    for (int n = 0; n < NUM_WBLOCKS; n++)
        wblocks[n] = flat(16, 16, Uint32(n * 31 + 7));
    logo = flat(240, 80, 0x4321);
    SDL_Surface *sheet = flat(16 * 60, 16, 0x1234);
    font = createFont(sheet, 8, 8);
    fontbig = createFont(sheet, 16, 16);
    SDL_FreeSurface(sheet);
}
