// The block sheet and fonts as the build makes them from assets/gfx.
#include "common/sheets.h"
#include "world/defines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

// The fixtures sit in tests/, beside the assets of the repository.
const fs::path GFX = fs::path(QUOBB_FIXTURES).parent_path().parent_path() / "assets" / "gfx";

art::Image build(const std::string &kind, const std::vector<fs::path> &sources) {
    std::vector<art::Piece> pieces;
    for (const fs::path &source : sources) {
        std::vector<art::Piece> more = art::readArt(source.string());
        pieces.insert(pieces.end(), more.begin(), more.end());
    }
    return art::composeSheet(*art::sheetLayout(kind), pieces);
}

const art::Image &blockSheet() {
    static const art::Image sheet = [] {
        std::vector<fs::path> sources;
        for (const auto &entry : fs::directory_iterator(GFX / "blocks"))
            if (entry.path().extension() == ".art") sources.push_back(entry.path());
        return build("blocks", sources);
    }();
    return sheet;
}

art::Image blockCell(int n) {
    return art::cutCell(*art::sheetLayout("blocks"), blockSheet(), n);
}

bool drawn(const art::Image &image) {
    return std::any_of(image.pixels.begin(), image.pixels.end(),
                       [](art::Rgb c) { return c != art::MAGENTA; });
}

// How many pixels differ between column a of one picture and column b of another.
int columnDifference(const art::Image &p, int a, const art::Image &q, int b) {
    int n = 0;
    for (int y = 0; y < p.height; y++)
        n += p.at(a, y) != q.at(b, y);
    return n;
}

} // namespace

TEST(BlockSheetArt, DrawsEveryPictureTheGameShows) {
    std::set<int> used = {1,   2,   3,   4,   5,   6,   7,   8,   24,  65,  68, // the hero
                          13,  14,  15,  16,  53,  54,  55,  56,  35,  36,  37, // beetle, fish, struck eye
                          121, 122, 123, 124, 125, 126, 141, 142, 143, 144, TILE_SKULL, 17,
                          18,  19,  26,  41,  42,  137, 138, 88,  89,  86,  85,         145,
                          146, 160, 161, 162, 163, 164, 165, 166, 220, 221, 222};
    auto add = [&](const auto &table) {
        for (int n : table)
            if (n > 0) used.insert(n);
    };
    add(krack), add(shine), add(trap), add(explode), add(death_suicide), add(death_crushed);
    add(death_drowned), add(death_explode), add(death_dead), add(death_slash), add(death_drowned2);
    add(blobbas), add(bat), add(door_open), add(door_shut);
    for (int n = 1; n < 240; n++)
        if (block_type[n] != BLOCK_PASSABLE || block_plan[n] == 1) used.insert(n);

    for (int n : used)
        EXPECT_TRUE(drawn(blockCell(n))) << "cell " << n << " is empty";
    EXPECT_FALSE(drawn(blockCell(0))) << "tile 0 is the empty tile";
}

TEST(BlockSheetArt, WaterSurfaceStripWrapsWithoutASeam) {
    // The game shows the strip of cells 160 and 161 shifted sideways by any phase, so the
    // joints between the two cells and from the strip's end back to its start must be no
    // rougher than the joints inside the picture.
    art::Image left = blockCell(160), right = blockCell(161);
    int roughest = 0;
    for (int x = 0; x < 15; x++)
        roughest = std::max(
            {roughest, columnDifference(left, x, left, x + 1), columnDifference(right, x, right, x + 1)});
    EXPECT_LE(columnDifference(left, 15, right, 0), roughest);
    EXPECT_LE(columnDifference(right, 15, left, 0), roughest);

    // The crest is one line: its height changes by at most one row across each joint.
    auto crest = [](const art::Image &cell, int x) {
        int y = 0;
        while (y < cell.height && cell.at(x, y) == art::MAGENTA)
            y++;
        return y;
    };
    EXPECT_LE(std::abs(crest(left, 15) - crest(right, 0)), 1);
    EXPECT_LE(std::abs(crest(right, 15) - crest(left, 0)), 1);
    EXPECT_LT(crest(left, 0), 16) << "the surface reaches the cell's edge";
}

TEST(FontArt, EveryCharacterHasItsOwnInkedGlyphOnMagenta) {
    for (auto [kind, file] : {std::pair{"font", "font.art"}, std::pair{"fontbig", "fontbig.art"}}) {
        art::SheetLayout layout = *art::sheetLayout(kind);
        art::Image sheet = build(kind, {GFX / "fonts" / file});
        std::vector<art::Image> glyphs;
        for (int code = 32; code <= 90; code++)
            glyphs.push_back(art::cutCell(layout, sheet, code - 32));

        EXPECT_FALSE(drawn(glyphs[0])) << kind << ": the blank is empty";
        for (int code = 33; code <= 90; code++) {
            const art::Image &glyph = glyphs[code - 32];
            EXPECT_TRUE(drawn(glyph)) << kind << " '" << char(code) << "' has no ink";
            EXPECT_EQ(glyph.at(layout.cellSize - 1, 0), art::MAGENTA)
                << kind << " '" << char(code) << "' leaves its top right corner transparent";
            for (int other = 33; other < code; other++)
                EXPECT_FALSE(glyph == glyphs[other - 32])
                    << kind << " '" << char(code) << "' and '" << char(other) << "' look the same";
        }
    }
}
