#include "gfx/font.h"

#include "app/debug.h"
#include "gfx/gfx_sdl.h"

#include <SDL.h>
#include <climits>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

SDL_Surface **font = nullptr;
SDL_Surface **fontbig = nullptr;

namespace {

constexpr unsigned char FIRST_CODE = 32;
constexpr int GLYPHS_USED = 59; // codes 32 (blank) to 90 (Z): every text the game draws

// Overwritten by each drawNumberAt call.
char numberText[16];

// The glyphs' runs, found when a font is made, kept by font; a glyph without runs is drawn
// by SDL.
struct FontRuns {
    SDL_Surface **glyphs;
    std::vector<ImageRuns> runs;
};
std::vector<FontRuns> fontRuns;

const std::vector<ImageRuns> *runsOf(SDL_Surface **glyphs) {
    for (const FontRuns &f : fontRuns)
        if (f.glyphs == glyphs) return &f.runs;
    return nullptr;
}

SDL_Surface **loadFontPicture(const char *name, int w, int h) {
    SDL_Surface *sheet = loadGFX(name, 0, 0, 0, 0);
    SDL_Surface **glyphs = createFont(sheet, w, h);
    freeSurface(sheet);
    // A damaged picture would otherwise make every later text read past the glyphs.
    int count = 0;
    while (glyphs[count])
        count++;
    if (count < GLYPHS_USED) error("Font picture too small", name);
    return glyphs;
}

void destroyFont(SDL_Surface **&glyphs) {
    if (!glyphs) return;
    std::erase_if(fontRuns, [&](const FontRuns &f) { return f.glyphs == glyphs; });
    for (SDL_Surface **glyph = glyphs; *glyph; glyph++)
        freeSurface(*glyph);
    delete[] glyphs;
    glyphs = nullptr;
}

// The glyph number of a character code, or -1 for a code the font has no glyph for.
int glyphOf(SDL_Surface **glyphs, unsigned char code) {
    if (code < FIRST_CODE) return -1;
    for (int i = 0; glyphs[i]; i++)
        if (i == code - FIRST_CODE) return i;
    return -1;
}

// The pen advances one cell per character; glyphs wholly left of the surface are skipped,
// and a character without a glyph leaves its cell as it is.
void drawRun(SDL_Surface *surface, const char *text, int limit, int x, int y, SDL_Surface **glyphs) {
    const int cellW = glyphs[0]->w;
    const int cellH = glyphs[0]->h;
    const std::vector<ImageRuns> *runs = runsOf(glyphs);
    for (int i = 0; i < limit && text[i]; i++, x += cellW) {
        const int g = glyphOf(glyphs, static_cast<unsigned char>(text[i]));
        if (x <= -cellW || g < 0) continue;
        SDL_Surface *glyph = glyphs[g];
        if (runs && glyph->w == cellW && glyph->h == cellH) { // the cell is the whole glyph
            blitImageRuns((*runs)[size_t(g)], glyph, x, y, surface);
            continue;
        }
        SDL_Rect from{0, 0, Uint16(cellW), Uint16(cellH)};
        SDL_Rect to{Sint16(x), Sint16(y), 0, 0};
        SDL_BlitSurface(glyph, &from, surface, &to);
    }
}

} // namespace

void loadSpriteFont() {
    font = loadFontPicture("font", 8, 8);
    fontbig = loadFontPicture("fontbig", 16, 16);
}

SDL_Surface **createFont(SDL_Surface *sheet, int w, int h) {
    const int cols = sheet->w / w;
    const int rows = sheet->h / h;
    SDL_Surface **glyphs = new SDL_Surface *[size_t(cols * rows + 1)];
    for (int r = 0; r < rows; r++) {
        for (int c = 0; c < cols; c++) {
            SDL_Surface *glyph = createSurface(w, h);
            SDL_Rect from{Sint16(c * w), Sint16(r * h), Uint16(w), Uint16(h)};
            SDL_BlitSurface(sheet, &from, glyph, nullptr);
            setColorKey(glyph, 255, 0, 255);
            glyphs[r * cols + c] = glyph;
        }
    }
    glyphs[cols * rows] = nullptr;
    // A font freed without destroyFont may have left its entry at this very address.
    std::erase_if(fontRuns, [&](const FontRuns &f) { return f.glyphs == glyphs; });
    FontRuns made{glyphs, {}};
    for (int i = 0; i < cols * rows; i++)
        made.runs.push_back(findRuns(glyphs[i]));
    fontRuns.push_back(std::move(made));
    return glyphs;
}

void destroyFonts() {
    destroyFont(font);
    destroyFont(fontbig);
}

void drawTextAt(SDL_Surface *surface, const char *text, int x, int y, SDL_Surface **glyphs) {
    drawRun(surface, text, INT_MAX, x, y, glyphs);
}

void drawTextNAt(SDL_Surface *surface, const char *text, int n, int x, int y, SDL_Surface **glyphs) {
    drawRun(surface, text, n, x, y, glyphs);
}

void drawTextCenterAt(SDL_Surface *surface, const char *text, int y, SDL_Surface **glyphs) {
    const int length = int(std::strlen(text));
    // Five 16-pixel characters start at 160 - 5 * 8 = 120.
    drawRun(surface, text, INT_MAX, SCREEN_WIDTH / 2 - length * (glyphs[0]->w / 2), y, glyphs);
}

void drawNumberAt(SDL_Surface *surface, int value, int x, int y, int digits, int zeroPad,
                  SDL_Surface **glyphs) {
    std::snprintf(numberText, sizeof numberText, "%d", value);
    const int length = int(std::strlen(numberText));
    if (zeroPad && length < digits) drawTextNAt(surface, "00000000", digits - length, x, y, glyphs);
    // Value 42 in 5 digits starts three cells right of x; a value longer than its field starts
    // left of x.
    const int start = digits >= 1 ? x + glyphs[0]->w * (digits - length) : x;
    drawTextAt(surface, numberText, start, y, glyphs);
}
