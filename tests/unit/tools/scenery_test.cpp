// The scenery cells of the block sheet as a player meets them: walls without
// see-through holes, and solid ground drawn where the figure stands on it.
#include "common/art.h"
#include "world/defines.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace {

std::map<int, art::Image> sceneryCells() {
    std::filesystem::path blocks =
        std::filesystem::path(QUOBB_FIXTURES).parent_path().parent_path() / "assets/gfx/blocks";
    std::map<int, art::Image> cells;
    for (const auto &entry : std::filesystem::directory_iterator(blocks)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("scenery-") && entry.path().extension() == ".art")
            for (art::Piece &piece : art::readArt(entry.path().string()))
                cells[piece.number] = piece.image;
    }
    return cells;
}

bool opaque(const art::Image &cell, int x, int y) {
    return cell.at(x, y) != art::MAGENTA;
}

} // namespace

TEST(Scenery, WallFillAndSidesHaveNoHoles) {
    std::map<int, art::Image> cells = sceneryCells();
    // fill, left side and right side of each theme (the sky has fill only)
    for (int n : {21, 63, 64, 93, 95, 96, 130, 115, 116, 150, 135, 136, 170}) {
        ASSERT_TRUE(cells.contains(n)) << "cell " << n;
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++)
                EXPECT_TRUE(opaque(cells[n], x, y)) << "cell " << n << " at " << x << "," << y;
    }
}

TEST(Scenery, SolidCellsShowTheirSurfaceAtTheTopWhereTheFigureStands) {
    // A figure standing on a solid cell stands on its top row; ground drawn lower than
    // a rounded corner's few pixels would leave it floating in the air.
    constexpr int LOWEST_SURFACE = 5;
    int solid = 0;
    for (const auto &[n, cell] : sceneryCells()) {
        if (block_type[n] != BLOCK_SOLID) continue;
        solid++;
        for (int x = 0; x < 16; x++) {
            int y = 0;
            while (y < 16 && !opaque(cell, x, y))
                y++;
            EXPECT_LE(y, LOWEST_SURFACE) << "cell " << n << " column " << x;
        }
    }
    EXPECT_GT(solid, 0);
}
