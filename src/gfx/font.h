#pragma once

// Fixed-width bitmap fonts: an array of glyph surfaces ended by a null entry, glyph i
// being character code 32 + i. The first glyph's size is every character's cell.
struct SDL_Surface;

extern SDL_Surface **font;    // 8x8, from the picture "font"
extern SDL_Surface **fontbig; // 16x16, from the picture "fontbig"

void loadSpriteFont();
// Cuts sheet row by row into w x h glyphs with magenta as the transparent colour.
SDL_Surface **createFont(SDL_Surface *sheet, int w, int h);
void destroyFonts();

void drawTextAt(SDL_Surface *surface, const char *text, int x, int y, SDL_Surface **font);
// Draws at most n characters of text.
void drawTextNAt(SDL_Surface *surface, const char *text, int n, int x, int y, SDL_Surface **font);
// Centred on the 320-pixel screen, whatever the surface's own width.
void drawTextCenterAt(SDL_Surface *surface, const char *text, int y, SDL_Surface **font);
// value right-aligned in a field of digits cells from x; zeroPad fills it with zeros.
void drawNumberAt(SDL_Surface *surface, int value, int x, int y, int digits, int zeroPad, SDL_Surface **font);
