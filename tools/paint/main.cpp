// paint: draws a picture from its description (see script.h) into a 24-bit BMP.
//
//   paint DESCRIPTION OUT.bmp

#include "script.h"

#include <SDL.h>
#include <cstdio>
#include <stdexcept>

namespace {

bool saveBmp(const Canvas &canvas, const char *path) {
    SDL_Surface *surface =
        SDL_CreateRGBSurface(SDL_SWSURFACE, canvas.width, canvas.height, 24, 0xff, 0xff00, 0xff0000, 0);
    if (!surface) return false;
    for (int y = 0; y < canvas.height; y++) {
        auto *row = static_cast<uint8_t *>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < canvas.width; x++) {
            Rgb p = canvas.pixels[y * canvas.width + x];
            row[3 * x] = p.r, row[3 * x + 1] = p.g, row[3 * x + 2] = p.b;
        }
    }
    bool saved = SDL_SaveBMP(surface, path) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: paint DESCRIPTION OUT.bmp\n");
        return 2;
    }
    try {
        Canvas canvas = paintPicture(argv[1]);
        if (!saveBmp(canvas, argv[2])) {
            std::fprintf(stderr, "paint: cannot write %s: %s\n", argv[2], SDL_GetError());
            return 1;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "paint: %s\n", e.what());
        return 1;
    }
    return 0;
}
