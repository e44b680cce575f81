// The big pictures as the build paints them: the sizes the screens are laid
// out for, transparent surroundings where the game keys out magenta, and a
// background that repeats without a visible seam.
#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

struct Picture {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface{nullptr, SDL_FreeSurface};

    explicit Picture(const std::string &name) {
        std::string path = std::string(QUOBB_BUILD) + "/assets/" + name + ".bmp";
        SDL_Surface *loaded = SDL_LoadBMP(path.c_str());
        if (!loaded) return;
        // A known layout for reading pixels, whatever the file holds.
        SDL_PixelFormat rgb{};
        rgb.BitsPerPixel = 32, rgb.BytesPerPixel = 4;
        rgb.Rmask = 0xff0000, rgb.Gmask = 0xff00, rgb.Bmask = 0xff, rgb.Rshift = 16, rgb.Gshift = 8;
        surface.reset(SDL_ConvertSurface(loaded, &rgb, SDL_SWSURFACE));
        SDL_FreeSurface(loaded);
    }
    int width() const { return surface->w; }
    int height() const { return surface->h; }
    uint32_t at(int x, int y) const {
        return static_cast<const uint32_t *>(surface->pixels)[y * surface->pitch / 4 + x] & 0xffffff;
    }
};

constexpr uint32_t MAGENTA = 0xff00ff;

int difference(uint32_t a, uint32_t b) {
    int sum = 0;
    for (int shift = 0; shift < 24; shift += 8) sum += std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff));
    return sum;
}

struct Expected {
    const char *name;
    int minWidth, maxWidth, minHeight, maxHeight;
    bool keyed; // magenta is transparent around it
};

const Expected pictures[] = {
    {"back", 320, 640, 192, 192, false},
};

TEST(Pictures, HaveTheirSizesAndTransparentSurroundings) {
    for (const Expected &e : pictures) {
        SCOPED_TRACE(e.name);
        Picture p(e.name);
        ASSERT_TRUE(p.surface) << SDL_GetError();
        EXPECT_GE(p.width(), e.minWidth);
        EXPECT_LE(p.width(), e.maxWidth);
        EXPECT_GE(p.height(), e.minHeight);
        EXPECT_LE(p.height(), e.maxHeight);

        int magenta = 0;
        for (int y = 0; y < p.height(); y++)
            for (int x = 0; x < p.width(); x++) magenta += p.at(x, y) == MAGENTA;
        int area = p.width() * p.height();
        if (e.keyed) {
            for (auto [x, y] : {std::pair{0, 0}, {p.width() - 1, 0}, {0, p.height() - 1}, {p.width() - 1, p.height() - 1}})
                EXPECT_EQ(p.at(x, y), MAGENTA) << "corner " << x << "," << y;
            EXPECT_GT(area - magenta, area / 5) << "hardly anything drawn";
        } else {
            EXPECT_EQ(magenta, 0) << "stray transparent colour in an opaque picture";
        }
    }
}

// The background is tiled sideways, so its last column meets its first. Every
// layer must run on across that join as it does between neighbouring columns:
// a row may change across the join only as much as it, or the rows beside it,
// change across the joins next to it. A few rows of slack allow for an edge
// that happens to fall on the join.
TEST(Pictures, BackgroundRepeatsWithoutASeam) {
    Picture p("back");
    ASSERT_TRUE(p.surface);
    int w = p.width(), h = p.height();
    auto change = [&](int left, int y) {
        if (y < 0 || y >= h) return 0;
        return difference(p.at((left + w) % w, y), p.at((left + 1) % w, y));
    };
    int broken = 0;
    for (int y = 0; y < h; y++) {
        int nearby = 0;
        for (int left : {w - 3, w - 2, 0, 1})
            for (int v = -1; v <= 1; v++) nearby = std::max(nearby, change(left, y + v));
        broken += change(w - 1, y) > 2 * nearby + 24;
    }
    EXPECT_LE(broken, 3) << "rows that jump at the join";
}

} // namespace
