// Whole frames and the pieces outside the filters: darken, a stage frame drawn and
// presented at 1x and enlarged into a 32-bit display (the usual desktop), and the
// lateness of this machine's sleeps, from which the frame clock's spin margin is chosen.
#include "base/fpshelper.h"
#include "base/gamestate.h"
#include "bench_support.h"
#include "data/winzda.h"
#include "game/run.h"
#include "gfx/font.h"
#include "gfx/gfx_sdl.h"
#include "gfx/scale.h"
#include "gfx/scene.h"
#include "world/actors.h"
#include "world/loader.h"
#include "world/map.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace {

void BM_Darken(benchmark::State &state) {
    screen = surfaceOf(320, 240, int(state.range(0)));
    gfxInitColors();
    gfxPrepareBlackScreen();
    for (auto _ : state) {
        darken();
        benchmark::DoNotOptimize(screen->pixels);
    }
    SDL_FreeSurface(screen);
    screen = nullptr;
}

// The former darken: a blit of a black overlay at half alpha.
void BM_DarkenByAlphaBlit(benchmark::State &state) {
    screen = surfaceOf(320, 240, int(state.range(0)));
    gfxInitColors();
    SDL_Surface *overlay = createSurface(SCREEN_WIDTH, PLAYFIELD_HEIGHT);
    fillRect(overlay, 0, 0, SCREEN_WIDTH, PLAYFIELD_HEIGHT, BLACK);
    SDL_SetAlpha(overlay, SDL_SRCALPHA, 128);
    for (auto _ : state) {
        blitImage(overlay, 0, 0, screen);
        benchmark::DoNotOptimize(screen->pixels);
    }
    SDL_FreeSurface(overlay);
    SDL_FreeSurface(screen);
    screen = nullptr;
}

// Stage 1 a few screens in, drawn from the built archives into a 16-bit back buffer.
Figure stageFigure;
void loadStage() {
    if (mapData) return;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    std::filesystem::current_path(QUOBB_BUILD);
    screen = surfaceOf(320, 240, 16);
    gfxInitColors();
    gfxPrepareBlackScreen();
    openArchives();
    loadSpriteFont();
    background = loadGFX("back", 0, 0, 0, 0);
    initBlocks();
    level = 1;
    loadLevel(levelNames[level]);
    moveForward(400);
    placeFigure(&stageFigure, step + 120, dropToGround(step + 120, 100));
    gp2x_timer_fast(true);
}

// Mode: 0 at 1x, 1 plain doubling, 2 Scale2X, 3 smoothing; the display has 32 bits.
void BM_StageFrame(benchmark::State &state) {
    loadStage();
    const int mode = int(state.range(0));
    aa2 = mode == 3;
    s2x = mode == 2;
    SDL_Surface *shown = mode == 0 ? SDL_SetVideoMode(320, 240, 32, SDL_SWSURFACE)
                                   : SDL_SetVideoMode(640, 480, 32, SDL_SWSURFACE);
    (mode == 0 ? nativeDisplay : fscreen) = shown;
    gfxInit();
    int frame = 1000;
    for (auto _ : state)
        drawScreen(frame++, &stageFigure, 1);
    gfxShutdown();
    fscreen = nativeDisplay = nullptr;
    aa2 = s2x = 0;
}

// How late clock_nanosleep wakes: median, 90th and 99th percentile, in microseconds.
void BM_SleepLateness(benchmark::State &state) {
    std::vector<double> late;
    for (auto _ : state) {
        for (int i = 0; i < 500; i++) {
            timespec now;
            clock_gettime(CLOCK_MONOTONIC, &now);
            const long long target = now.tv_sec * 1000000000LL + now.tv_nsec + 2000000;
            const timespec wake{time_t(target / 1000000000), long(target % 1000000000)};
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr);
            clock_gettime(CLOCK_MONOTONIC, &now);
            late.push_back(double(now.tv_sec * 1000000000LL + now.tv_nsec - target) / 1000.0);
        }
    }
    std::sort(late.begin(), late.end());
    for (auto [name, share] : {std::pair{"p50_us", 0.5}, {"p90_us", 0.9}, {"p99_us", 0.99}})
        state.counters[name] = late[size_t(share * double(late.size() - 1))];
}

} // namespace

BENCHMARK(BM_Darken)->Arg(16)->Arg(24)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DarkenByAlphaBlit)->Arg(16)->Arg(24)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StageFrame)->ArgName("mode")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SleepLateness)->Iterations(1)->Unit(benchmark::kMillisecond);
