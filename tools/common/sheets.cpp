/*
 * Turns a list of drawn pieces into one sheet image and cuts single cells back out of it.
 * Composing and cutting both find a cell through cellCorner, so a cell is read from the same
 * pixels it was pasted to. Composing runs in a fixed order: every piece gets a cell index or is
 * refused, drawn pictures are pasted, then mirrors, and last a font is checked for gaps. A fault
 * leaves as a thrown Error, so no half-built sheet is returned.
 */
#include "sheets.h"

#include <map>

namespace art {

std::optional<SheetLayout> sheetLayout(std::string_view kind) {
    // The -1 lies below firstCode 0, so the missing-glyph loop in composeSheet does not run for
    // blocks and their cells may stay empty.
    if (kind == "blocks") return SheetLayout{16, 20, 12, 0, -1, false};
    if (kind == "font") return SheetLayout{8, 16, 4, 32, 90, true};
    if (kind == "fontbig") return SheetLayout{16, 16, 4, 32, 90, true};
    return std::nullopt;
}

Point cellCorner(const SheetLayout &layout, int index) {
    // Row by row: index 45 with 20 columns of 16 pixels is column 5, row 2, so (80, 32).
    return {index % layout.columns * layout.cellSize, index / layout.columns * layout.cellSize};
}

Image cutCell(const SheetLayout &layout, const Image &sheet, int index) {
    Image cell(layout.cellSize, layout.cellSize);
    Point corner = cellCorner(layout, index);
    for (int y = 0; y < layout.cellSize; y++)
        for (int x = 0; x < layout.cellSize; x++)
            cell.at(x, y) = sheet.at(corner.x + x, corner.y + y);
    return cell;
}

namespace {

[[noreturn]] void fail(const Piece &piece, const std::string &what) {
    throw Error(piece.origin.where() + ": " + what);
}

} // namespace

Image composeSheet(const SheetLayout &layout, const std::vector<Piece> &pieces) {
    const int count = layout.columns * layout.rows;
    std::map<int, const Piece *> placed; // cell index -> its picture
    std::vector<const Piece *> mirrors;

    for (const Piece &piece : pieces) {
        int index;
        std::string what;
        if (layout.font) {
            if (piece.kind != Piece::GLYPH) fail(piece, "a font holds glyphs only");
            // The cast keeps codes above 127 positive where char is signed. A code below firstCode
            // gives a negative index, which the range check below refuses.
            index = (unsigned char)piece.character - layout.firstCode;
            what = std::string("glyph '") + piece.character + "'";
            if (piece.image.width != layout.cellSize)
                fail(piece, what + " is " + std::to_string(piece.image.width) +
                                " pixels wide, this font's are " + std::to_string(layout.cellSize));
        } else {
            if (piece.kind == Piece::GLYPH) fail(piece, "a block sheet holds cells, not glyphs");
            index = piece.number;
            what = "cell " + std::to_string(piece.number);
        }
        if (index < 0 || index >= count)
            fail(piece, what + " lies outside the sheet (" + std::to_string(count) + " cells)");
        // emplace keeps an existing entry, so on a duplicate `it` is the earlier piece, whose
        // place the message names.
        auto [it, fresh] = placed.emplace(index, &piece);
        if (!fresh) fail(piece, what + " is already drawn at " + it->second->origin.where());
        // Mirrors wait until all pieces are placed, since their source may come later in the list.
        if (piece.kind == Piece::MIRROR) mirrors.push_back(&piece);
    }

    Image sheet(layout.columns * layout.cellSize, layout.rows * layout.cellSize);
    for (auto [index, piece] : placed) {
        if (piece->kind == Piece::MIRROR) continue;
        Point corner = cellCorner(layout, index);
        sheet.paste(piece->image, corner.x, corner.y);
    }
    for (const Piece *piece : mirrors) {
        auto source = placed.find(piece->mirrorOf);
        if (source == placed.end())
            fail(*piece, "mirror of cell " + std::to_string(piece->mirrorOf) + ", which is not drawn");
        if (source->second->kind != Piece::CELL)
            fail(*piece, "mirror of cell " + std::to_string(piece->mirrorOf) +
                             ", itself a mirror: flip the cell it was made from");
        Point corner = cellCorner(layout, piece->number);
        sheet.paste(source->second->image.mirrored(), corner.x, corner.y);
    }

    for (int code = layout.firstCode; code <= layout.lastRequired; code++)
        if (!placed.count(code - layout.firstCode))
            throw Error(std::string("the font has no glyph for '") + char(code) + "' (code " +
                        std::to_string(code) + ")");
    return sheet;
}

} // namespace art
