/*
 * Draws text and numbers with hand-made fonts and reads the screen back as characters. The fixture
 * paints a sheet whose glyphs have distinct raw pixel values, lets createFont cut it, and fills
 * the screen with a value no glyph uses; readCells then turns one sampled pixel per cell into the
 * character drawn there. TearDown hands both fonts to the globals before destroyFonts runs.
 */
#include "gfx/font.h"

#include "test_screen.h"

#include <string>

namespace {

// Lies outside the glyph values 1 to 60, so an untouched cell cannot be mistaken for a glyph.
constexpr Uint32 BACKGROUND = 0xFFFF;
constexpr int GLYPHS = 60; // blank .. '[': a little more than the game uses

// Glyph i is filled with the raw value i + 1 except for a magenta bottom-right pixel.
class Fonts : public ScreenTest {
  protected:
    SDL_Surface **small = nullptr, **big = nullptr;

    void SetUp() override {
        ScreenTest::SetUp();
        small = makeFont(8);
        big = makeFont(16);
        fillRect(screen, 0, 0, 320, 240, BACKGROUND);
    }
    void TearDown() override {
        font = small;
        fontbig = big;
        destroyFonts();
        ScreenTest::TearDown();
    }

    static SDL_Surface **makeFont(int cell) {
        SDL_Surface *sheet = createSurface(cell * 10, cell * 6);
        for (int i = 0; i < GLYPHS; i++) {
            const int x = (i % 10) * cell, y = (i / 10) * cell;
            fillRect(sheet, x, y, cell, cell, Uint32(i + 1));
            fillRect(sheet, x + cell - 1, y + cell - 1, 1, 1, rgb(sheet, 255, 0, 255));
        }
        SDL_Surface **glyphs = createFont(sheet, cell, cell);
        SDL_FreeSurface(sheet);
        return glyphs;
    }

    // What the cells of a row show from x on: the character of each glyph, '.' for none.
    static std::string readCells(int x, int y, int cells, int cell = 8) {
        std::string text;
        for (int i = 0; i < cells; i++) {
            const Uint32 p = pixel(screen, x + i * cell, y);
            // A pixel of 34 gives 34 - 1 + 32 = 65, an A. The blank glyph holds 1 and reads as a
            // space, which tells a drawn blank from an untouched cell.
            text += p == BACKGROUND ? '.' : char(p - 1 + 32);
        }
        return text;
    }
};

TEST_F(Fonts, CutsTheSheetRowByRowAndEndsWithNull) {
    for (int i = 0; i < GLYPHS; i++)
        ASSERT_EQ(pixel(small[i], 0, 0), Uint32(i + 1)) << i;
    EXPECT_EQ(small[GLYPHS], nullptr);
    EXPECT_EQ(big[0]->w, 16);

    // No whole 8-pixel cell fits into 7 columns, so the array holds just the closing null, and it
    // still has to be deleted.
    SDL_Surface *tooNarrow = createSurface(7, 40);
    SDL_Surface **none = createFont(tooNarrow, 8, 8);
    EXPECT_EQ(none[0], nullptr);
    delete[] none;
    SDL_FreeSurface(tooNarrow);
}

TEST_F(Fonts, DrawsTextCellByCellWithTransparentMagenta) {
    drawTextAt(screen, "A B", 16, 20, small);
    EXPECT_EQ(readCells(8, 20, 5), ".A B.");
    EXPECT_EQ(pixel(screen, 16 + 7, 20 + 7), BACKGROUND) << "magenta must not be drawn";

    drawTextNAt(screen, "XYZ", 2, 0, 40, small);
    EXPECT_EQ(readCells(0, 40, 3), "XY.");
    drawTextNAt(screen, "XYZ", 0, 0, 50, small);
    drawTextAt(screen, "", 0, 60, small);
    EXPECT_EQ(readCells(0, 50, 1) + readCells(0, 60, 1), "..");
}

TEST_F(Fonts, CodesWithoutAGlyphLeaveTheirCellAlone) {
    // The font has glyphs for codes 32 .. 91; a damaged file can name any byte.
    drawTextAt(screen,
               "A\x01"
               "B\x7F"
               "a\xFF[\x5C",
               8, 0, small);
    // A code without a glyph still advances by one cell, which keeps B two cells after A. 0x5C is
    // 92, one past the last glyph.
    EXPECT_EQ(readCells(0, 0, 10), ".A.B...[..");
}

TEST_F(Fonts, GlyphsPartlyLeftOfTheSurfaceAreClipped) {
    // A covers columns -7 to 0, so just its last column shows and B starts at column 1.
    drawTextAt(screen, "AB", -7, 0, small);
    EXPECT_EQ(pixel(screen, 0, 0), Uint32('A' - 32 + 1));
    EXPECT_EQ(pixel(screen, 1, 0), Uint32('B' - 32 + 1));
}

TEST_F(Fonts, CentresOnTheScreenWidth) {
    const std::string forty(40, 'M');
    drawTextCenterAt(screen, forty.c_str(), 0, small);
    EXPECT_EQ(readCells(0, 0, 40), forty);

    drawTextCenterAt(screen, "HELLO", 20, small); // 160 - 5 * 4 = 140
    EXPECT_EQ(readCells(132, 20, 7), ".HELLO.");

    const std::string twentyOne = "A" + std::string(20, 'B');
    drawTextCenterAt(screen, twentyOne.c_str(), 40, big); // starts at -8: A half shown
    EXPECT_EQ(pixel(screen, 0, 40), Uint32('A' - 32 + 1));
    EXPECT_EQ(pixel(screen, 8, 40), Uint32('B' - 32 + 1));
}

// The right edge is fixed at x + digits * 8: 12345 in four digits ends at 112 like 1234 does, and
// its extra digit spills to 72, left of x. With digits 0 the number starts at x instead.
TEST_F(Fonts, NumbersAreRightAlignedInTheirField) {
    struct Case {
        int value, digits, zeroPad;
        std::string cells; // cells from x - 1 on
    } cases[] = {
        {7, 2, 1, ".07."},       {1234, 4, 0, ".1234."}, {5, 4, 0, "....5."}, {5, 4, 1, ".0005."},
        {12345, 4, 0, "12345."}, {-3, 2, 1, ".-3."},     {42, 0, 1, ".42."},  {0, 1, 0, ".0."},
    };
    int y = 0;
    for (const Case &c : cases) {
        drawNumberAt(screen, c.value, 80, y, c.digits, c.zeroPad, small);
        EXPECT_EQ(readCells(72, y, int(c.cells.size())), c.cells) << c.value << " in " << c.digits;
        y += 10;
    }
}

} // namespace
