// mkicon SHEET.bmp CELL SIZE OUT.png: the desktop icon of the game, cell CELL of the block
// sheet enlarged to SIZE x SIZE pixels, magenta transparent.
#include "gfx/png.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char **argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: mkicon SHEET.bmp CELL SIZE OUT.png\n");
        return 2;
    }
    const int cell = std::atoi(argv[2]), size = std::atoi(argv[3]);
    SDL_Surface *sheet = SDL_LoadBMP(argv[1]);
    if (!sheet) {
        std::fprintf(stderr, "mkicon: %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    constexpr int CELL_SIZE = 16, COLUMNS = 20;
    if (cell < 0 || size < 1 || (cell / COLUMNS + 1) * CELL_SIZE > sheet->h ||
        COLUMNS * CELL_SIZE > sheet->w) {
        std::fprintf(stderr, "mkicon: no cell %d of size %d in %s\n", cell, size, argv[1]);
        return 1;
    }
    std::string problem;
    const bool written = writePNG(argv[4], blockIcon(sheet, cell, size), problem);
    SDL_FreeSurface(sheet);
    if (!written) {
        std::fprintf(stderr, "mkicon: %s: %s\n", argv[4], problem.c_str());
        return 1;
    }
    return 0;
}
