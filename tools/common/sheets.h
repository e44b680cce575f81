#pragma once

// The picture sheets the game cuts into tiles and glyphs: the block sheet "blocks"
// (240 cells of 16x16, 20 to a row) and the fonts "font" (8x8) and "fontbig" (16x16),
// whose cells hold the characters from the blank (32) on in code order, 16 to a row.
// Every pixel no picture covers is magenta, the transparent colour.

#include "art.h"

#include <optional>
#include <string_view>
#include <vector>

namespace art {

struct SheetLayout {
    int cellSize; // cells are square
    int columns, rows;
    int firstCode;    // character of cell 0 in a font, 0 in the block sheet
    int lastRequired; // a font must have every glyph from firstCode to this code
    bool font;
};

std::optional<SheetLayout> sheetLayout(std::string_view kind); // "blocks", "font", "fontbig"

struct Point {
    int x, y;
};
// Top-left corner of cell `index` (a cell number, or a character code minus firstCode).
Point cellCorner(const SheetLayout &layout, int index);

// Lays the pieces out on a sheet. Throws Error, pointing at the offending line, for a
// piece of the wrong kind or size, a number outside the sheet, a second picture for the
// same cell or character, a mirror of a cell that is not drawn, or a missing glyph.
Image composeSheet(const SheetLayout &layout, const std::vector<Piece> &pieces);

// The picture of cell `index` cut from a composed sheet.
Image cutCell(const SheetLayout &layout, const Image &sheet, int index);

} // namespace art
