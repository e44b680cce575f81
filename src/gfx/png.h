#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

// An 8-bit RGB or RGBA picture, rows top to bottom without padding.
struct RgbImage {
    int width = 0;
    int height = 0;
    int channels = 3; // 3 RGB, 4 RGBA
    std::vector<uint8_t> pixels;
};

// Writes image as a PNG file; false with the reason in problem when it cannot.
bool writePNG(const char *path, const RgbImage &image, std::string &problem);

// The pixels of a surface of any format as RGB.
RgbImage surfaceToRgb(SDL_Surface *surface);

// A w x h RGBA picture of cell `cell` (16x16) of a block sheet, enlarged with whole or
// nearest pixels; the sheet's magenta is transparent. For the game's icons. An empty
// picture when the sheet does not hold the cell, or size is not positive.
RgbImage blockIcon(SDL_Surface *sheet, int cell, int size);
