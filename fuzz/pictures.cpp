// A picture from outside, used every way the game uses one: decoded and converted to the
// screen's format, then cut into blocks, made into both fonts and laid behind a scene, each
// drawn; a picture of a size the game cannot use is refused before anything reads it.
#include "base/gamestate.h"
#include "gfx/font.h"
#include "gfx/gfx_sdl.h"
#include "gfx/scene.h"
#include "world/actors.h"
#include "world/map.h"

#include "support/scene.h"

#include <SDL.h>
#include <algorithm>
#include <string>

namespace {

// Every byte, so codes without a glyph are drawn too.
std::string allCodes() {
    std::string text;
    for (int c = 1; c < 256; c++)
        text += char(c);
    return text;
}

void drawWithFont(SDL_Surface *sheet, int cell) {
    SDL_Surface **glyphs = createFont(sheet, cell, cell);
    if (glyphs[0]) {
        const std::string text = allCodes();
        drawTextAt(screen, text.c_str(), -cell / 2, 10, glyphs);
        drawTextCenterAt(screen, text.c_str() + 31, 100, glyphs);
        drawNumberAt(screen, 1234, 300, 200, 6, 1, glyphs);
    }
    for (SDL_Surface **glyph = glyphs; *glyph; glyph++)
        freeSurface(*glyph);
    delete[] glyphs;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size) {
    prepareScene();
    SDL_Surface *decoded = decodePicture(data, int(size));
    if (!decoded) return 0;
    if (decoded->w < 1 || decoded->h < 1 || !decoded->pixels) __builtin_trap();
    setColorKey(decoded, 255, 0, 255);
    SDL_Surface *picture = SDL_ConvertSurface(decoded, screen->format, SDL_SWSURFACE);
    SDL_FreeSurface(decoded);
    if (!picture) return 0;

    // As the block sheet: cut, then drawn as tiles and sprites of a small stage.
    SDL_Surface *keptBlocks[NUM_BLOCKS], *keptWater[NUM_WBLOCKS];
    std::copy(blocks, blocks + NUM_BLOCKS, keptBlocks);
    std::copy(wblocks, wblocks + NUM_WBLOCKS, keptWater);
    if (cutBlocks(picture)) {
        allocMaps(30);
        for (int t = 0; t < NUM_BLOCKS; t++)
            setBlock(t % 30, t / 30 % 12, t);
        for (int n = 0; n < NUM_BLOCKS; n++)
            drawSprite(n * 3, n % 200, n);
        Figure figure{};
        level = 1;
        drawScreen(200, &figure, 0);
        freeMaps();
        freeBlocks();
        std::copy(keptBlocks, keptBlocks + NUM_BLOCKS, blocks);
        std::copy(keptWater, keptWater + NUM_WBLOCKS, wblocks);
    }

    // As both fonts; a font sheet is small, and a huge one would only make the fuzzer crawl.
    if (picture->w * picture->h <= 512 * 256) {
        drawWithFont(picture, 8);
        drawWithFont(picture, 16);
    }

    // As the background, scrolled to both sides of the stage's start.
    background = picture;
    Figure figure{};
    level = 1;
    for (int at : {-333, 0, 4321}) {
        step = at;
        drawScreen(200, &figure, 0);
    }
    step = 0;
    background = nullptr;
    freeSurface(picture);
    return 0;
}
