// For the end-to-end tests: what the SDL in use makes of a 16-bit back buffer on a 32-bit
// display, as the game's presentation has SDL convert it. Reads a dumped back buffer, takes
// it back to 16 bits (a dump only widens each channel, so its top bits are the back
// buffer's), converts that with SDL's blit into 32 bits and writes it as a BMP. Classic SDL
// and sdl12-compat widen some channel values differently, so a test cannot write them down.
#include <SDL.h>
#include <cstdio>

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sdl_convert BACK.bmp OUT.bmp\n");
        return 2;
    }
    SDL_Surface *in = SDL_LoadBMP(argv[1]);
    if (!in) {
        std::fprintf(stderr, "%s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    // Masks as the game lets SDL choose them for its back buffer and a display of its own.
    SDL_Surface *back = SDL_CreateRGBSurface(SDL_SWSURFACE, in->w, in->h, 16, 0, 0, 0, 0);
    SDL_Surface *shown = SDL_CreateRGBSurface(SDL_SWSURFACE, in->w, in->h, 32, 0, 0, 0, 0);
    const bool ok = back && shown && SDL_BlitSurface(in, nullptr, back, nullptr) == 0 &&
                    SDL_BlitSurface(back, nullptr, shown, nullptr) == 0 && SDL_SaveBMP(shown, argv[2]) == 0;
    if (!ok) std::fprintf(stderr, "%s: %s\n", argv[2], SDL_GetError());
    SDL_FreeSurface(shown);
    SDL_FreeSurface(back);
    SDL_FreeSurface(in);
    return ok ? 0 : 1;
}
