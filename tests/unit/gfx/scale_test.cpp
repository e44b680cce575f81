#include "gfx/scale.h"

#include "../support/game_frames.h"
#include "gfx/pixelrows.h"
#include "test_screen.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs each filter case on 16-bit and 24-bit surfaces.
class Enlarge : public ScreenTest, public testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        makeScreen(GetParam());
        const SDL_PixelFormat *f = screen->format;
        fscreen =
            SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, 0);
        fillRect(screen, 0, 0, 320, 240, BLACK);
    }
    void TearDown() override {
        SDL_FreeSurface(fscreen);
        fscreen = nullptr;
        aa2 = s2x = 0;
        gfxShutdown();
        ScreenTest::TearDown();
    }

    Uint32 out(int x, int y) { return pixel(fscreen, x, y); }
    Uint32 in(int x, int y) { return pixel(screen, x, y); }
    // The four output pixels of source pixel (x, y): top-left, top-right, bottom-left, bottom-right.
    std::array<Uint32, 4> block(int x, int y) {
        return {out(2 * x, 2 * y), out(2 * x + 1, 2 * y), out(2 * x, 2 * y + 1), out(2 * x + 1, 2 * y + 1)};
    }
    Uint32 colour(int r, int g, int b) { return rgb(screen, r, g, b); }

    // A picture with no two neighbours alike in places, to catch swapped rows or columns.
    void noise() {
        unsigned seed = 7;
        for (int y = 0; y < 240; y++)
            for (int x = 0; x < 320; x++) {
                seed = seed * 1103515245u + 12345u;
                setPixel(screen, x, y,
                         colour(int(seed >> 24) & 0xFF, int(seed >> 16) & 0xFF, int(seed >> 8) & 0xFF));
            }
    }
};

TEST_P(Enlarge, Zoom2MakesEveryPixelATwoByTwoBlock) {
    noise();
    zoom2();
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 320; x++) {
            const Uint32 p = in(x, y);
            ASSERT_EQ(block(x, y), (std::array<Uint32, 4>{p, p, p, p})) << x << "," << y;
        }
}

TEST_P(Enlarge, Scale2XKeepsUniformAreasAndLonePixelsPlain) {
    const Uint32 X = colour(255, 0, 0);
    setPixel(screen, 100, 100, X);
    Scale2X();
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 640; x += 3)
            if (x / 2 != 100 || y / 2 != 100) {
                ASSERT_EQ(out(x, y), BLACK) << x << "," << y;
            }
    EXPECT_EQ(block(100, 100), (std::array<Uint32, 4>{X, X, X, X}));
}

TEST_P(Enlarge, Scale2XRoundsACornerWhereTwoEdgesMeet) {
    const Uint32 X = colour(0, 255, 0), E = BLACK;
    // Above and left of (50, 50) are X; below and right are E's own colour.
    setPixel(screen, 50, 49, X);
    setPixel(screen, 49, 50, X);
    Scale2X();
    EXPECT_EQ(block(50, 50), (std::array<Uint32, 4>{X, E, E, E}));

    fillRect(screen, 0, 0, 320, 240, BLACK);
    setPixel(screen, 60, 59, X); // B and F alike: top-right only
    setPixel(screen, 61, 60, X);
    Scale2X();
    EXPECT_EQ(block(60, 60), (std::array<Uint32, 4>{E, X, E, E}));
}

TEST_P(Enlarge, Scale2XTakesTheMissingNeighbourAtTheEdgesAsThePixelItself) {
    const Uint32 X = colour(0, 0, 255), E = colour(255, 255, 0);
    // Corner pixels: their outside neighbours are E, so a single X neighbour on each
    // inside edge rounds nothing; two X neighbours inside round the inner corner.
    for (auto [x, y, dx, dy] : {std::array{0, 0, 1, 1}, std::array{319, 239, -1, -1},
                                std::array{0, 239, 1, -1}, std::array{319, 0, -1, 1}}) {
        fillRect(screen, 0, 0, 320, 240, BLACK);
        setPixel(screen, x, y, E);
        setPixel(screen, x + dx, y, X);
        setPixel(screen, x, y + dy, X);
        Scale2X();
        // Inside neighbours are both X, outside ones are E itself: only the inner corner turns X.
        const int ix = dx > 0 ? 1 : 0, iy = dy > 0 ? 1 : 0;
        std::array<Uint32, 4> expected{E, E, E, E};
        expected[size_t(iy * 2 + ix)] = X;
        EXPECT_EQ(block(x, y), expected) << x << "," << y;
    }
}

TEST_P(Enlarge, AntiAliasAveragesNeighboursPerChannel) {
    aa2 = 1;
    gfxInit();
    const Uint32 white = colour(255, 255, 255), red = colour(255, 0, 0), blue = colour(0, 0, 255);
    setPixel(screen, 10, 10, white); // black to its right and below
    setPixel(screen, 20, 10, red);
    setPixel(screen, 21, 10, blue);
    antiAlias2();

    const SDL_PixelFormat *f = screen->format;
    auto channels = [&](Uint32 p) {
        return std::array<Uint32, 3>{(p & f->Rmask) >> f->Rshift, (p & f->Gmask) >> f->Gshift,
                                     (p & f->Bmask) >> f->Bshift};
    };
    const Uint32 rMax = f->Rmask >> f->Rshift, gMax = f->Gmask >> f->Gshift, bMax = f->Bmask >> f->Bshift;
    EXPECT_EQ(out(20, 20), white);
    EXPECT_EQ(channels(out(21, 20)), (std::array<Uint32, 3>{rMax / 2, gMax / 2, bMax / 2}));
    EXPECT_EQ(channels(out(20, 21)), (std::array<Uint32, 3>{rMax / 2, gMax / 2, bMax / 2}));
    EXPECT_EQ(out(21, 21), BLACK) << "the diagonal averages the two neighbours, not the pixel";
    EXPECT_EQ(channels(out(41, 20)), (std::array<Uint32, 3>{rMax / 2, 0, bMax / 2}));
}

TEST_P(Enlarge, AntiAliasKeepsSourcePixelsAndRepeatsTheLastRowAndColumn) {
    aa2 = 1;
    gfxInit();
    noise();
    antiAlias2();
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 320; x++)
            ASSERT_EQ(out(2 * x, 2 * y), in(x, y)) << x << "," << y;
    for (int y = 0; y < 239; y++) {
        ASSERT_EQ(out(639, 2 * y), in(319, y));
        ASSERT_EQ(out(638, 2 * y + 1), in(319, y + 1));
        ASSERT_EQ(out(639, 2 * y + 1), in(319, y + 1));
    }
    for (int x = 0; x < 640; x++)
        ASSERT_EQ(out(x, 479), out(x, 478)) << x;
}

INSTANTIATE_TEST_SUITE_P(Depths, Enlarge, testing::Values(16, 24),
                         [](const testing::TestParamInfo<int> &info) {
                             return std::to_string(info.param) + "bit";
                         });

// The enlargements by 2, 3 and 4 against the rules written out plainly here, pixel by
// pixel on plain values.
// A picture as plain values; reads outside it take the nearest pixel inside.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> v;
    Picture(int width, int height) : w(width), h(height), v(size_t(width * height)) {}
    uint32_t at(int x, int y) const {
        return v[size_t(std::clamp(y, 0, h - 1) * w + std::clamp(x, 0, w - 1))];
    }
    uint32_t &put(int x, int y) { return v[size_t(y * w + x)]; }
};

Picture plainZoom(const Picture &p, int f) {
    Picture out(p.w * f, p.h * f);
    for (int y = 0; y < out.h; y++)
        for (int x = 0; x < out.w; x++)
            out.put(x, y) = p.at(x / f, y / f);
    return out;
}

Picture plainScale2x(const Picture &p) {
    Picture out(p.w * 2, p.h * 2);
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            const uint32_t B = p.at(x, y - 1), D = p.at(x - 1, y), E = p.at(x, y), F = p.at(x + 1, y),
                           H = p.at(x, y + 1);
            uint32_t e[4] = {E, E, E, E};
            if (B != H && D != F) {
                e[0] = D == B ? D : E;
                e[1] = B == F ? F : E;
                e[2] = D == H ? D : E;
                e[3] = H == F ? F : E;
            }
            for (int i = 0; i < 4; i++)
                out.put(2 * x + i % 2, 2 * y + i / 2) = e[i];
        }
    return out;
}

Picture plainScale3x(const Picture &p) {
    Picture out(p.w * 3, p.h * 3);
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            const uint32_t A = p.at(x - 1, y - 1), B = p.at(x, y - 1), C = p.at(x + 1, y - 1);
            const uint32_t D = p.at(x - 1, y), E = p.at(x, y), F = p.at(x + 1, y);
            const uint32_t G = p.at(x - 1, y + 1), H = p.at(x, y + 1), I = p.at(x + 1, y + 1);
            uint32_t e[9];
            std::fill(e, e + 9, E);
            if (B != H && D != F) {
                e[0] = D == B ? D : E;
                e[1] = (D == B && E != C) || (B == F && E != A) ? B : E;
                e[2] = B == F ? F : E;
                e[3] = (D == B && E != G) || (D == H && E != A) ? D : E;
                e[5] = (B == F && E != I) || (H == F && E != C) ? F : E;
                e[6] = D == H ? D : E;
                e[7] = (D == H && E != I) || (H == F && E != G) ? H : E;
                e[8] = H == F ? F : E;
            }
            for (int i = 0; i < 9; i++)
                out.put(3 * x + i % 3, 3 * y + i / 3) = e[i];
        }
    return out;
}

// The smoothing rule: each pixel, its average with the right neighbour, with the one below,
// and of those two; the last column and the last row keep their pixels (the last row
// averages along itself only, and its two output rows are the same).
Picture plainSmooth2x(const Picture &p, uint32_t mask) {
    auto avg = [mask](uint32_t a, uint32_t b) { return ((a & mask) + (b & mask)) >> 1; };
    Picture out(p.w * 2, p.h * 2);
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            const uint32_t P = p.at(x, y), R = p.at(x + 1, y), D = p.at(x, y + 1);
            const bool lastX = x == p.w - 1, lastY = y == p.h - 1;
            uint32_t e[4] = {P, avg(P, R), avg(P, D), avg(R, D)};
            if (lastY) e[2] = e[0], e[3] = e[1];
            if (lastX) e[1] = e[0], e[2] = e[3] = lastY ? P : D;
            for (int i = 0; i < 4; i++)
                out.put(2 * x + i % 2, 2 * y + i / 2) = e[i];
        }
    return out;
}

Picture plainSmooth(const Picture &p, int f, uint32_t mask) {
    if (f == 2) return plainSmooth2x(p, mask);
    const Picture four = plainSmooth2x(plainSmooth2x(p, mask), mask);
    if (f == 4) return four;
    Picture out(p.w * 3, p.h * 3); // of each 4x4 block, columns and rows 0, 1 and 3
    const int keep[3] = {0, 1, 3};
    for (int y = 0; y < out.h; y++)
        for (int x = 0; x < out.w; x++)
            out.put(x, y) = four.at(x / 3 * 4 + keep[x % 3], y / 3 * 4 + keep[y % 3]);
    return out;
}

// The presentation into displays of other formats, and the vectorised kernels, against
// the plain rules and SDL's own conversion, on real frames and on noise.
struct Formats {
    int back, shown; // bits per pixel of the back buffer and of the display
};

SDL_Surface *surfaceOf(int w, int h, int bits) {
    return bits == 16 ? SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xF800, 0x07E0, 0x001F, 0)
                      : SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, bits, 0xFF0000, 0x00FF00, 0x0000FF, 0);
}

// Byte for byte, row by row (pitches may differ).
::testing::AssertionResult samePixels(SDL_Surface *a, SDL_Surface *b) {
    const int rowBytes = a->w * a->format->BytesPerPixel;
    for (int y = 0; y < a->h; y++)
        if (std::memcmp(static_cast<Uint8 *>(a->pixels) + y * a->pitch,
                        static_cast<Uint8 *>(b->pixels) + y * b->pitch, size_t(rowBytes)) != 0)
            return ::testing::AssertionFailure() << "row " << y << " differs";
    return ::testing::AssertionSuccess();
}

class Presentation : public ScreenTest, public testing::WithParamInterface<Formats> {
  protected:
    void TearDown() override {
        gfxPlainFilters(false);
        SDL_FreeSurface(fscreen);
        SDL_FreeSurface(nativeDisplay);
        fscreen = nativeDisplay = nullptr;
        gfxShutdown();
        ScreenTest::TearDown();
    }

    // The pictures every case runs on: noise, then each game frame.
    std::vector<SDL_Surface *> pictures() {
        std::vector<SDL_Surface *> all;
        SDL_Surface *noise = surfaceOf(320, 240, GetParam().back);
        unsigned seed = 11;
        for (int y = 0; y < 240; y++)
            for (int x = 0; x < 320; x++) {
                seed = seed * 1103515245u + 12345u;
                // Few colours, so that neighbours are often alike and every rule gets its turn.
                setPixel(noise, x, y,
                         rgb(noise, (seed >> 28) * 17, (seed >> 24 & 3) * 85, (seed >> 20 & 1) * 255));
            }
        all.push_back(noise);
        for (const char *name : GAME_FRAMES) {
            SDL_Surface *frame = loadGameFrame(name, GetParam().back);
            EXPECT_NE(frame, nullptr) << name;
            if (frame) all.push_back(frame);
        }
        return all;
    }

    void show(SDL_Surface *picture) { SDL_BlitSurface(picture, nullptr, screen, nullptr); }

    // The back buffer as plain values.
    static Picture backBuffer() {
        Picture p(320, 240);
        for (int y = 0; y < 240; y++)
            for (int x = 0; x < 320; x++)
                p.put(x, y) = pixel(screen, x, y);
        return p;
    }

    // What the display must show: the plain picture, taken to the display's format by
    // SDL's conversion, at (left, top) of a black display of w x h.
    SDL_Surface *expected(const Picture &p, int w, int h, int left, int top) {
        SDL_Surface *plain = surfaceOf(p.w, p.h, GetParam().back);
        for (int y = 0; y < p.h; y++)
            for (int x = 0; x < p.w; x++)
                setPixel(plain, x, y, p.at(x, y));
        SDL_Surface *shown = surfaceOf(w, h, GetParam().shown);
        SDL_FillRect(shown, nullptr, 0);
        SDL_Rect at{Sint16(left), Sint16(top), 0, 0};
        SDL_BlitSurface(plain, nullptr, shown, &at);
        SDL_FreeSurface(plain);
        return shown;
    }
};

TEST_P(Presentation, VectorisedFiltersMatchThePlainRules) {
    makeScreen(GetParam().back);
    fscreen = surfaceOf(640, 480, GetParam().shown);
    SDL_Surface *plain = surfaceOf(640, 480, GetParam().shown);
    gfxInit();
    for (SDL_Surface *picture : pictures()) {
        show(picture);
        for (void (*filter)() : {zoom2, Scale2X, antiAlias2}) {
            gfxPlainFilters(true);
            filter();
            SDL_BlitSurface(fscreen, nullptr, plain, nullptr);
            gfxPlainFilters(false);
            filter();
            EXPECT_TRUE(samePixels(fscreen, plain));
        }
        SDL_FreeSurface(picture);
    }
    SDL_FreeSurface(plain);
}

// What the player saw before the display was opened in its own format: the filter's
// picture in the back buffer's format, converted by SDL.
TEST_P(Presentation, DisplayShowsWhatSdlsConversionShowed) {
    makeScreen(GetParam().back);
    SDL_Surface *before = surfaceOf(640, 480, GetParam().back);
    SDL_Surface *expected = surfaceOf(640, 480, GetParam().shown);
    SDL_Surface *shown = surfaceOf(640, 480, GetParam().shown);
    for (SDL_Surface *picture : pictures()) {
        show(picture);
        for (void (*filter)() : {zoom2, Scale2X, antiAlias2}) {
            fscreen = before;
            gfxInit();
            gfxPlainFilters(true);
            filter();
            SDL_BlitSurface(before, nullptr, expected, nullptr);
            fscreen = shown;
            gfxInit();
            gfxPlainFilters(false);
            filter();
            EXPECT_TRUE(samePixels(shown, expected));
        }
        fscreen = nullptr;
        nativeDisplay = surfaceOf(320, 240, GetParam().shown);
        gfxInit();
        convertScreen();
        SDL_Surface *converted = surfaceOf(320, 240, GetParam().shown);
        SDL_BlitSurface(screen, nullptr, converted, nullptr);
        EXPECT_TRUE(samePixels(nativeDisplay, converted)) << "at 1x";
        SDL_FreeSurface(converted);
        SDL_FreeSurface(std::exchange(nativeDisplay, nullptr));
        SDL_FreeSurface(picture);
    }
    fscreen = nullptr;
    SDL_FreeSurface(shown);
    SDL_FreeSurface(expected);
    SDL_FreeSurface(before);
}

TEST_P(Presentation, EveryFilterAtEveryFactorIsItsPlainRule) {
    makeScreen(GetParam().back);
    const SDL_PixelFormat *f = screen->format;
    const uint32_t mask = (f->BytesPerPixel == 2 ? 0xFFFFu : 0xFFFFFFu) &
                          ~(1u << f->Rshift | 1u << f->Gshift | 1u << f->Bshift);
    struct Filter {
        const char *name;
        void (*run)(int);
        Picture (*rule)(const Picture &, int, uint32_t);
    } filters[] = {
        {"zoom", zoomBy, [](const Picture &p, int n, uint32_t) { return plainZoom(p, n); }},
        {"scale", scaleBy,
         [](const Picture &p, int n, uint32_t) {
             return n == 2 ? plainScale2x(p) : n == 3 ? plainScale3x(p) : plainScale2x(plainScale2x(p));
         }},
        {"smooth", antiAliasBy, plainSmooth},
    };
    for (SDL_Surface *picture : pictures()) {
        show(picture);
        SDL_FreeSurface(picture);
        const Picture source = backBuffer();
        for (int n = 2; n <= 4; n++) {
            SDL_FreeSurface(fscreen);
            fscreen = surfaceOf(320 * n, 240 * n, GetParam().shown);
            gfxInit();
            for (const Filter &filter : filters) {
                SDL_Surface *want = expected(filter.rule(source, n, mask), fscreen->w, fscreen->h, 0, 0);
                // The plain rules, the SSE2 kernels, and the AVX2 ones where the processor has them.
                for (const char *kernels : {"plain", "SSE2", "all"}) {
                    gfxPlainFilters(kernels[0] == 'p');
                    pixelrows::allowAvx2(kernels[0] == 'a');
                    SDL_FillRect(fscreen, nullptr, rgb(fscreen, 1, 2, 3));
                    filter.run(n);
                    EXPECT_TRUE(samePixels(fscreen, want)) << filter.name << " by " << n << ", " << kernels;
                }
                pixelrows::allowAvx2(true);
                SDL_FreeSurface(want);
            }
        }
    }
}

// A display larger than the picture (full screen at the desktop's size) shows it enlarged
// by the largest factor that fits, in the middle, on black.
TEST_P(Presentation, ALargerDisplayShowsThePictureCentredOnBlack) {
    makeScreen(GetParam().back);
    std::vector<SDL_Surface *> all = pictures();
    show(all.front());
    for (SDL_Surface *picture : all)
        SDL_FreeSurface(picture);
    const struct {
        int w, h, factor;
    } displays[] = {{640, 480, 2},   {700, 500, 2},   {960, 720, 3},
                    {1280, 1024, 4}, {1920, 1080, 4}, {2560, 1440, 4}};
    for (const auto &d : displays) {
        SDL_FreeSurface(fscreen);
        fscreen = surfaceOf(d.w, d.h, GetParam().shown);
        SDL_FillRect(fscreen, nullptr, rgb(fscreen, 255, 255, 255));
        gfxInit();
        EXPECT_EQ(enlargement(), d.factor) << d.w << "x" << d.h;
        scaleBy(enlargement());
        const Picture shown = d.factor == 3   ? plainScale3x(backBuffer())
                              : d.factor == 4 ? plainScale2x(plainScale2x(backBuffer()))
                                              : plainScale2x(backBuffer());
        SDL_Surface *want = expected(shown, d.w, d.h, (d.w - 320 * d.factor) / 2, (d.h - 240 * d.factor) / 2);
        EXPECT_TRUE(samePixels(fscreen, want)) << d.w << "x" << d.h;
        SDL_FreeSurface(want);
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, Presentation,
                         testing::Values(Formats{16, 16}, Formats{24, 24}, Formats{16, 32}, Formats{24, 32},
                                         Formats{16, 24}),
                         [](const testing::TestParamInfo<Formats> &info) {
                             return std::to_string(info.param.back) + "to" + std::to_string(info.param.shown);
                         });

} // namespace
