#pragma once

#include <SDL.h>
#include <zlib.h>

#include <string>
#include <vector>

// Frames of a played stage (dumped with -dump, kept gzipped in fixtures/frames): real
// pictures for the filters, whose speed and exactness depend on what they meet.
// GAME_FRAMES are their names; a frame comes back as a 320x240 surface of 16 (RGB565) or
// 24 bits, dumped at that depth, or null when the file cannot be read.
inline const char *const GAME_FRAMES[] = {"stage1-1000", "stage1-1800", "stage1-2400"};

inline SDL_Surface *loadGameFrame(const std::string &name, int bits) {
    const std::string path =
        std::string(QUOBB_FIXTURES) + "/frames/" + name + "-" + std::to_string(bits) + ".bmp.gz";
    gzFile in = gzopen(path.c_str(), "rb");
    if (!in) return nullptr;
    std::vector<char> bmp;
    char chunk[65536];
    int n;
    while ((n = gzread(in, chunk, sizeof chunk)) > 0)
        bmp.insert(bmp.end(), chunk, chunk + n);
    gzclose(in);
    SDL_RWops *reader = SDL_RWFromMem(bmp.data(), int(bmp.size()));
    SDL_Surface *decoded = SDL_LoadBMP_RW(reader, 1);
    if (!decoded) return nullptr;
    SDL_Surface *frame =
        bits == 16 ? SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0xF800, 0x07E0, 0x001F, 0)
                   : SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    SDL_BlitSurface(decoded, nullptr, frame, nullptr);
    SDL_FreeSurface(decoded);
    return frame;
}
