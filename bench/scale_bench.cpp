// The enlargement filters on frames of real play, by 2, 3 and 4, each beside a memcpy of
// its output: back buffer and display of the same depth (16 or 24 bits, as on the
// handheld) and a 32-bit display fed from a 16- or 24-bit back buffer (the usual desktop).
#include "bench_support.h"
#include "game_frames.h"
#include "gfx/gfx_sdl.h"
#include "gfx/scale.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace {

// The game frames at the back buffer's depth, and a display of the other depth and the
// enlarged size.
struct Frames {
    std::vector<SDL_Surface *> frames;
    int factor;
    explicit Frames(benchmark::State &state) : factor(int(state.range(2))) {
        const int back = int(state.range(0)), shown = int(state.range(1));
        for (const char *name : GAME_FRAMES)
            frames.push_back(loadGameFrame(name, back));
        screen = frames[0];
        fscreen = surfaceOf(320 * factor, 240 * factor, shown);
        gfxInit();
    }
    ~Frames() {
        gfxShutdown();
        SDL_FreeSurface(fscreen);
        for (SDL_Surface *frame : frames)
            SDL_FreeSurface(frame);
        screen = fscreen = nullptr;
    }
    // Runs the filter once on each frame in turn: time per frame.
    template <typename Filter> double timeEach(Filter filter) {
        return medianTime([&] {
                   for (SDL_Surface *frame : frames) {
                       screen = frame;
                       filter(factor);
                   }
               }) /
               double(frames.size());
    }
};

double memcpyOutput() {
    const size_t bytes = size_t(fscreen->pitch) * size_t(fscreen->h);
    std::vector<uint8_t> copy(bytes);
    return medianTime([&] {
        std::memcpy(copy.data(), fscreen->pixels, bytes);
        benchmark::DoNotOptimize(copy.data());
    });
}

template <void (*filter)(int), bool plain> void BM_Filter(benchmark::State &state) {
    Frames frames(state);
    gfxPlainFilters(plain);
    size_t n = 0;
    for (auto _ : state) {
        screen = frames.frames[n++ % frames.frames.size()];
        filter(frames.factor);
        benchmark::DoNotOptimize(fscreen->pixels);
    }
    const double self = frames.timeEach(filter);
    state.counters["x_memcpy"] = self / memcpyOutput();
    if (filter == antiAliasBy) state.counters["x_zoom"] = self / frames.timeEach(zoomBy);
    gfxPlainFilters(false);
}

void BM_Memcpy(benchmark::State &state) {
    Frames frames(state);
    const size_t bytes = size_t(fscreen->pitch) * size_t(fscreen->h);
    std::vector<uint8_t> copy(bytes);
    for (auto _ : state) {
        std::memcpy(copy.data(), fscreen->pixels, bytes);
        benchmark::DoNotOptimize(copy.data());
    }
}

// Back buffer bits, display bits, factor.
void depths(benchmark::internal::Benchmark *b) {
    b->ArgNames({"back", "shown", "x"});
    for (int factor : {2, 3, 4})
        for (auto [back, shown] : {std::pair{16, 16}, {24, 24}, {16, 32}, {24, 32}})
            b->Args({back, shown, factor});
    b->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(BM_Memcpy)->Apply(depths);
BENCHMARK_TEMPLATE(BM_Filter, zoomBy, false)->Name("BM_Zoom")->Apply(depths);
BENCHMARK_TEMPLATE(BM_Filter, scaleBy, false)->Name("BM_ScaleNX")->Apply(depths);
BENCHMARK_TEMPLATE(BM_Filter, scaleBy, true)->Name("BM_ScaleNX_plainC")->Apply(depths);
BENCHMARK_TEMPLATE(BM_Filter, antiAliasBy, false)->Name("BM_AntiAlias")->Apply(depths);
