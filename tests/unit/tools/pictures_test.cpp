// The big pictures as the build paints them: the sizes the screens are laid
// out for, transparent surroundings where the game keys out magenta, and a
// background that repeats without a visible seam.
#include "common/art.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

art::Image loadPicture(const std::string &name) {
    return art::readBmp(std::string(QUOBB_BUILD) + "/assets/" + name + ".bmp");
}

int difference(art::Rgb a, art::Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

struct Expected {
    const char *name;
    int minWidth, maxWidth, minHeight, maxHeight;
    bool keyed; // magenta is transparent around it
};

const Expected pictures[] = {
    {"back", 320, 640, 192, 192, false},
    // The title menu starts 104 rows down; the logo is centred 56 rows above the middle.
    {"logo", 200, 300, 40, 72, true},
    {"storya", 320, 320, 240, 240, false},
    {"storyb", 320, 320, 240, 240, false},
    {"storyc", 320, 320, 240, 240, false},
    {"storyd", 320, 320, 240, 240, false},
    {"storye", 320, 320, 240, 240, false},
    {"vn-vorn", 48, 120, 48, 100, true},
    {"vn-logo", 80, 300, 12, 40, true},
};

TEST(Pictures, HaveTheirSizesAndTransparentSurroundings) {
    for (const Expected &e : pictures) {
        SCOPED_TRACE(e.name);
        art::Image p = loadPicture(e.name);
        EXPECT_GE(p.width, e.minWidth);
        EXPECT_LE(p.width, e.maxWidth);
        EXPECT_GE(p.height, e.minHeight);
        EXPECT_LE(p.height, e.maxHeight);

        int magenta = std::count(p.pixels.begin(), p.pixels.end(), art::MAGENTA);
        int area = p.width * p.height;
        if (e.keyed) {
            for (auto [x, y] :
                 {std::pair{0, 0}, {p.width - 1, 0}, {0, p.height - 1}, {p.width - 1, p.height - 1}})
                EXPECT_EQ(p.at(x, y), art::MAGENTA) << "corner " << x << "," << y;
            EXPECT_GT(area - magenta, area / 5) << "hardly anything drawn";
        } else {
            EXPECT_EQ(magenta, 0) << "stray transparent colour in an opaque picture";
        }
    }
}

// On the intro screen the emblem's centre swings up to 8 pixels below row 100
// and the wordmark rests with its bottom on row 180: they must not overlap.
TEST(Pictures, IntroEmblemSwingsClearOfTheWordmark) {
    art::Image emblem = loadPicture("vn-vorn"), wordmark = loadPicture("vn-logo");
    int lowestEmblemRow = 100 + 8 - (emblem.height >> 1) + emblem.height;
    EXPECT_LE(lowestEmblemRow, 180 - wordmark.height);
}

// The background is tiled sideways, so its last column meets its first. Every
// layer must run on across that join as it does between neighbouring columns:
// a row may change across the join only as much as it, or the rows beside it,
// change across the joins next to it. A few rows of slack allow for an edge
// that happens to fall on the join.
TEST(Pictures, BackgroundRepeatsWithoutASeam) {
    art::Image p = loadPicture("back");
    int w = p.width, h = p.height;
    auto change = [&](int left, int y) {
        if (y < 0 || y >= h) return 0;
        return difference(p.at((left + w) % w, y), p.at((left + 1) % w, y));
    };
    int broken = 0;
    for (int y = 0; y < h; y++) {
        int nearby = 0;
        for (int left : {w - 3, w - 2, 0, 1})
            for (int v = -1; v <= 1; v++)
                nearby = std::max(nearby, change(left, y + v));
        broken += change(w - 1, y) > 2 * nearby + 24;
    }
    EXPECT_LE(broken, 3) << "rows that jump at the join";
}

} // namespace
