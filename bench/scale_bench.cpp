// The enlargement filters on a realistic 16-bit frame, against a plain 640x480 copy.
#include "gfx/gfx_sdl.h"
#include "gfx/scale.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

namespace {

// A frame like the game's: tiles of flat colours with edges, a sky gradient, and text-
// like specks, so the filters meet both uniform areas and detail.
void makeFrames() {
    if (screen) return;
    screen = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0xF800, 0x07E0, 0x001F, 0);
    fscreen = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 16, 0xF800, 0x07E0, 0x001F, 0);
    for (int y = 0; y < 240; y++)
        fillRect(screen, 0, y, 320, 1, SDL_MapRGB(screen->format, 40, Uint8(60 + y / 2), Uint8(120 + y / 3)));
    for (int ty = 6; ty < 12; ty++)
        for (int tx = 0; tx < 20; tx++)
            if ((tx * 7 + ty * 3) % 5 < 3) {
                fillRect(screen, tx * 16, ty * 16, 16, 16, SDL_MapRGB(screen->format, 150, 110, 60));
                fillRect(screen, tx * 16, ty * 16, 16, 2, SDL_MapRGB(screen->format, 60, 180, 40));
                fillRect(screen, tx * 16 + 5, ty * 16 + 7, 3, 3, SDL_MapRGB(screen->format, 90, 70, 30));
            }
    fillRect(screen, 0, 192, 320, 48, SDL_MapRGB(screen->format, 0, 0, 0));
    for (int i = 0; i < 400; i++)
        fillRect(screen, (i * 37) % 320, 200 + (i * 11) % 32, 1, 1, SDL_MapRGB(screen->format, 255, 255, 255));
    aa2 = 1;
    gfxInit();
}

void BM_Copy640x480(benchmark::State &state) {
    makeFrames();
    SDL_Surface *copy = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 16, 0xF800, 0x07E0, 0x001F, 0);
    for (auto _ : state) {
        SDL_BlitSurface(fscreen, nullptr, copy, nullptr);
        benchmark::DoNotOptimize(copy->pixels);
    }
    SDL_FreeSurface(copy);
}

template <void (*filter)()> void BM_Filter(benchmark::State &state) {
    makeFrames();
    for (auto _ : state) {
        filter();
        benchmark::DoNotOptimize(fscreen->pixels);
    }
}

} // namespace

BENCHMARK(BM_Copy640x480)->Unit(benchmark::kNanosecond);
BENCHMARK_TEMPLATE(BM_Filter, zoom2)->Name("BM_Zoom2")->Unit(benchmark::kNanosecond);
BENCHMARK_TEMPLATE(BM_Filter, Scale2X)->Name("BM_Scale2X")->Unit(benchmark::kNanosecond);
BENCHMARK_TEMPLATE(BM_Filter, antiAlias2)->Name("BM_AntiAlias2")->Unit(benchmark::kNanosecond);
