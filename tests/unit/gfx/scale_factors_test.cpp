// The enlargements by 2, 3 and 4 against the rules written out plainly here, pixel by
// pixel on plain values, for every pair of back buffer and display formats, with and
// without the vectorised kernels, on noise and on frames of real play.
#include "gfx/scale.h"

#include "../support/game_frames.h"
#include "test_screen.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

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

SDL_Surface *surfaceOf(int w, int h, int bits) {
    return bits == 16 ? SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xF800, 0x07E0, 0x001F, 0)
                      : SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, bits, 0xFF0000, 0x00FF00, 0x0000FF, 0);
}

struct Formats {
    int back, shown; // bits per pixel of the back buffer and of the display
};

class Factors : public ScreenTest, public testing::WithParamInterface<Formats> {
  protected:
    void SetUp() override { makeScreen(GetParam().back); }
    void TearDown() override {
        gfxPlainFilters(false);
        SDL_FreeSurface(fscreen);
        fscreen = nullptr;
        gfxShutdown();
        ScreenTest::TearDown();
    }

    Picture backBuffer() {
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

    std::vector<SDL_Surface *> pictures() {
        std::vector<SDL_Surface *> all;
        SDL_Surface *noise = surfaceOf(320, 240, GetParam().back);
        unsigned seed = 5;
        for (int y = 0; y < 240; y++)
            for (int x = 0; x < 320; x++) {
                seed = seed * 1103515245u + 12345u;
                // Few colours, so that neighbours are often alike and every rule gets its turn.
                setPixel(noise, x, y,
                         rgb(noise, (seed >> 28) * 17, (seed >> 24 & 3) * 85, (seed >> 20 & 1) * 255));
            }
        all.push_back(noise);
        for (const char *name : GAME_FRAMES)
            if (SDL_Surface *frame = loadGameFrame(name, GetParam().back)) all.push_back(frame);
        EXPECT_EQ(all.size(), std::size(GAME_FRAMES) + 1);
        return all;
    }
};

// Byte for byte, row by row (pitches may differ); names the first pixel that differs.
::testing::AssertionResult samePixels(SDL_Surface *a, SDL_Surface *b) {
    const int bytes = a->format->BytesPerPixel;
    for (int y = 0; y < a->h; y++) {
        const Uint8 *ra = static_cast<Uint8 *>(a->pixels) + y * a->pitch;
        const Uint8 *rb = static_cast<Uint8 *>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w; x++)
            if (std::memcmp(ra + x * bytes, rb + x * bytes, size_t(bytes)) != 0)
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
    }
    return ::testing::AssertionSuccess();
}

TEST_P(Factors, EveryFilterAtEveryFactorIsItsPlainRule) {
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
        SDL_BlitSurface(picture, nullptr, screen, nullptr);
        SDL_FreeSurface(picture);
        const Picture source = backBuffer();
        for (int n = 2; n <= 4; n++) {
            SDL_FreeSurface(fscreen);
            fscreen = surfaceOf(320 * n, 240 * n, GetParam().shown);
            gfxInit();
            for (const Filter &filter : filters) {
                SDL_Surface *want = expected(filter.rule(source, n, mask), fscreen->w, fscreen->h, 0, 0);
                for (bool plain : {true, false}) {
                    gfxPlainFilters(plain);
                    SDL_FillRect(fscreen, nullptr, rgb(fscreen, 1, 2, 3));
                    filter.run(n);
                    EXPECT_TRUE(samePixels(fscreen, want))
                        << filter.name << " by " << n << (plain ? " plain" : "");
                }
                SDL_FreeSurface(want);
            }
        }
    }
}

// A display larger than the picture (full screen at the desktop's size) shows it enlarged
// by the largest factor that fits, in the middle, on black.
TEST_P(Factors, ALargerDisplayShowsThePictureCentredOnBlack) {
    SDL_Surface *picture = pictures().front();
    SDL_BlitSurface(picture, nullptr, screen, nullptr);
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

INSTANTIATE_TEST_SUITE_P(Depths, Factors,
                         testing::Values(Formats{16, 16}, Formats{24, 24}, Formats{16, 32}, Formats{24, 32},
                                         Formats{16, 24}),
                         [](const testing::TestParamInfo<Formats> &info) {
                             return std::to_string(info.param.back) + "to" + std::to_string(info.param.shown);
                         });

} // namespace
