/*
 * Composes block and font sheets from pieces built in memory and checks where their pixels land or
 * why a set is refused. Pieces are filled with one flat colour, so the colour at a sheet position
 * tells which piece was drawn there, and their invented origins reappear in the error messages.
 * Accepted sets are read back pixel by pixel; refused ones go through a helper that turns the
 * exception into text.
 */
#include "common/sheets.h"

#include <gtest/gtest.h>

namespace {

art::Image filled(int size, art::Rgb colour) {
    return art::Image(size, size, colour);
}

// The kind is left at the default of Piece, which has to mean a cell. The line tells two pieces of
// the same file apart in messages.
art::Piece cell(int number, art::Rgb colour, int line = 1) {
    art::Piece piece;
    piece.number = number;
    piece.image = filled(16, colour);
    piece.origin = {"a.art", line};
    return piece;
}

art::Piece glyph(char c, int size, art::Rgb colour) {
    art::Piece piece;
    piece.kind = art::Piece::GLYPH;
    piece.character = c;
    piece.image = filled(size, colour);
    piece.origin = {"f.art", 1};
    return piece;
}

// The red channel carries the character code, so each glyph is recognisable in the sheet. Glyph c
// sits at index c - 32, which the refusal tests use to remove or replace one.
std::vector<art::Piece> wholeFont(int size) {
    std::vector<art::Piece> pieces;
    for (int c = 32; c <= 90; c++)
        pieces.push_back(glyph(char(c), size, {std::uint8_t(c), 1, 2}));
    return pieces;
}

// It has no image of its own; the pixels come from the cell it names when the sheet is composed.
art::Piece mirror(int number, int of, int line = 1) {
    art::Piece piece;
    piece.kind = art::Piece::MIRROR;
    piece.number = number;
    piece.mirrorOf = of;
    piece.origin = {"m.art", line};
    return piece;
}

// An accepted set gives a text that matches none of the expected messages, so the comparison
// fails. Exceptions other than art::Error pass through to the test framework.
std::string errorOf(const art::SheetLayout &layout, const std::vector<art::Piece> &pieces) {
    try {
        art::composeSheet(layout, pieces);
    } catch (const art::Error &e) {
        return e.what();
    }
    return "no error";
}

// This is set up before any test runs, so the layout must be available during static
// initialisation.
const art::SheetLayout BLOCKS = *art::sheetLayout("blocks");

} // namespace

TEST(BlockSheet, PlacesCellNAtItsColumnAndRowOfTwenty) {
    // With 20 cells a row, cell 21 is column 1 of row 1, at pixel (16, 16), and cell 239 is column
    // 19 of row 11, at (304, 176), the last of the 12 rows.
    art::Image sheet =
        art::composeSheet(BLOCKS, {cell(0, {1, 0, 0}), cell(21, {2, 0, 0}), cell(239, {3, 0, 0})});
    ASSERT_EQ(sheet.width, 320);
    ASSERT_EQ(sheet.height, 192);
    EXPECT_EQ(sheet.at(0, 0), (art::Rgb{1, 0, 0}));
    EXPECT_EQ(sheet.at(15, 15), (art::Rgb{1, 0, 0}));
    EXPECT_EQ(sheet.at(16, 16), (art::Rgb{2, 0, 0}));
    EXPECT_EQ(sheet.at(31, 31), (art::Rgb{2, 0, 0}));
    EXPECT_EQ(sheet.at(304, 176), (art::Rgb{3, 0, 0}));
    EXPECT_EQ(sheet.at(319, 191), (art::Rgb{3, 0, 0}));
    // Unused cells and the rims around drawn ones stay transparent.
    EXPECT_EQ(sheet.at(32, 16), art::MAGENTA);
    // These two pixels lie just below cell 21 and just left of cell 239, so a cell drawn too large
    // or shifted would colour them.
    EXPECT_EQ(sheet.at(16, 32), art::MAGENTA);
    EXPECT_EQ(sheet.at(303, 176), art::MAGENTA);
}

TEST(BlockSheet, MirrorFlipsItsSourceCell) {
    art::Piece source = cell(1, {9, 9, 9});
    // One odd pixel at the left edge makes the flip visible in an otherwise even cell.
    source.image.at(0, 3) = {200, 0, 0};
    // The mirror comes before its source in the list, so composing must not depend on the order of
    // pieces.
    art::Image sheet = art::composeSheet(BLOCKS, {mirror(5, 1), source});
    // Column 0 becomes column 15 - 0 while the row stays 3.
    EXPECT_EQ(sheet.at(5 * 16 + 15, 3), (art::Rgb{200, 0, 0}));
    EXPECT_EQ(sheet.at(5 * 16, 3), (art::Rgb{9, 9, 9}));
}

TEST(BlockSheet, RefusesPiecesThatDoNotFit) {
    // A duplicate is reported at the later piece and names the earlier one. In the last case cell
    // 7 is a valid mirror, and only cell 8, which mirrors it, is refused.
    struct Case {
        std::vector<art::Piece> pieces;
        std::string error;
    } cases[] = {
        {{cell(41, {1, 1, 1}, 3), cell(41, {2, 2, 2}, 30)}, "a.art:30: cell 41 is already drawn at a.art:3"},
        {{cell(240, {1, 1, 1}, 8)}, "a.art:8: cell 240 lies outside the sheet"},
        {{glyph('A', 16, {1, 1, 1})}, "f.art:1: a block sheet holds cells, not glyphs"},
        {{mirror(5, 7, 4)}, "m.art:4: mirror of cell 7, which is not drawn"},
        {{cell(1, {1, 1, 1}), mirror(7, 1), mirror(8, 7)}, "mirror of cell 7, itself a mirror"},
    };
    for (const Case &c : cases) {
        std::string error = errorOf(BLOCKS, c.pieces);
        // The text may stand anywhere in the message, since the last case leaves out the origin.
        EXPECT_NE(error.find(c.error), std::string::npos)
            << "expected \"" << c.error << "\", got \"" << error << "\"";
    }
}

TEST(FontSheet, HoldsTheGlyphsInCodeOrderFromTheBlank) {
    for (auto [kind, size] : {std::pair{"font", 8}, std::pair{"fontbig", 16}}) {
        art::SheetLayout layout = *art::sheetLayout(kind);
        art::Image sheet = art::composeSheet(layout, wholeFont(size));
        EXPECT_EQ(sheet.width, 16 * size);
        for (int c = 32; c <= 90; c++) {
            // 'A' is code 65, so index 33: column 1 of row 2, which is pixel (8, 16) in the small
            // font.
            int index = c - 32, x = index % 16 * size, y = index / 16 * size;
            EXPECT_EQ(sheet.at(x, y), (art::Rgb{std::uint8_t(c), 1, 2})) << kind << " '" << char(c) << "'";
            EXPECT_EQ(sheet.at(x + size - 1, y + size - 1), (art::Rgb{std::uint8_t(c), 1, 2}));
        }
        // The 59 glyphs end at index 58, and this is index 63, the last place of the fourth row.
        EXPECT_EQ(sheet.at(15 * size, 3 * size), art::MAGENTA) << "cells past 'Z' stay empty";
    }
}

TEST(FontSheet, RefusesMissingWrongSizedAndForeignGlyphs) {
    art::SheetLayout font = *art::sheetLayout("font");
    std::vector<art::Piece> missing = wholeFont(8);
    missing.erase(missing.begin() + ('Q' - 32));
    EXPECT_NE(errorOf(font, missing).find("no glyph for 'Q'"), std::string::npos);

    std::vector<art::Piece> wrongSize = wholeFont(8);
    // Index 5 is '%' itself, so the font stays complete and only the size is at fault.
    wrongSize[5] = glyph('%', 16, {1, 1, 1});
    EXPECT_NE(errorOf(font, wrongSize).find("f.art:1: glyph '%' is 16 pixels wide, this font's are 8"),
              std::string::npos);

    // The extra piece joins a complete font, so no missing glyph can be the reason for the
    // refusal.
    std::vector<art::Piece> withCell = wholeFont(8);
    withCell.push_back(cell(3, {1, 1, 1}));
    EXPECT_NE(errorOf(font, withCell).find("a font holds glyphs only"), std::string::npos);

    std::vector<art::Piece> lowercase = wholeFont(8);
    lowercase.push_back(glyph('z', 8, {1, 1, 1}));
    EXPECT_NE(errorOf(font, lowercase).find("glyph 'z' lies outside the sheet"), std::string::npos);
}
