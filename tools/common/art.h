#pragma once

// Text art: how we draw tiles, sprites and glyphs as readable, diffable text.
//
//   # comment                  a line whose first non-blank character is '#'; directive
//                              lines may also end in a comment after a blank ("cell 4  # why")
//   include palette.art        reads another art file (path relative to this one) as if
//                              its colours and pictures were written here
//   colour k 2a1d14            one printable non-blank character -> RGB hex. '.' is always
//                              transparent (magenta) and cannot be redefined. A later
//                              definition of a character replaces an earlier one; colours
//                              reach only the file that defines or includes them.
//   cell 41 ring               a block-sheet cell by number, an optional free name, then
//                              exactly 16 rows of 16 colour characters
//   glyph A                    a font glyph of that character ("glyph space" for the blank),
//                              then a square of 8 rows of 8 or 16 rows of 16 characters
//   mirror 5 1 walk left       cell 5 is cell 1 flipped left to right (cell 1 may be
//                              defined in any file of the same sheet); optional free name
//
// Blank lines between pictures are ignored. Every fault is reported as "file:line: what".

#include "data/textlines.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace art {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb &) const = default;
};

// The colour that stands for "nothing here" in every picture of the game.
inline constexpr Rgb MAGENTA{255, 0, 255};

// A 24-bit picture in memory, row by row.
struct Image {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;

    Image() = default;
    Image(int w, int h, Rgb fill = MAGENTA);
    Rgb &at(int x, int y) { return pixels[y * width + x]; }
    const Rgb &at(int x, int y) const { return pixels[y * width + x]; }
    // Copies src with its top-left corner at (x, y), leaving out its magenta pixels and
    // whatever falls outside this picture.
    void stamp(const Image &src, int x, int y);
    // Copies every pixel of src, magenta included, clipped like stamp.
    void paste(const Image &src, int x, int y);
    Image mirrored() const;
    Image enlarged(int factor) const;
    bool operator==(const Image &) const = default;
};

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where a picture was written, for messages that point the artist at it.
struct Origin {
    std::string file;
    int line = 0;
    std::string where() const { return fileLine(file, line); }
};

// One picture of an art file: a sheet cell (number) or a font glyph (character).
struct Piece {
    enum Kind { CELL, GLYPH, MIRROR } kind = CELL;
    int number = 0;     // cell number (CELL, MIRROR)
    char character = 0; // glyph character (GLYPH)
    int mirrorOf = -1;  // MIRROR: the cell it flips
    std::string name;
    Image image; // empty for MIRROR until the sheet resolves it
    Origin origin;
};

// Reads an art file and the files it includes, in the order written. Throws Error.
std::vector<Piece> readArt(const std::string &path);
// The same from text in memory; includes are looked up relative to baseDir.
std::vector<Piece> parseArt(std::string_view text, const std::string &fileName,
                            const std::string &baseDir = ".");

// Writes a 24-bit BMP that SDL_LoadBMP reads. Throws Error when the file cannot be written.
void writeBmp(const Image &image, const std::string &path);
// Reads any BMP SDL can decode. Throws Error when it cannot.
Image readBmp(const std::string &path);

} // namespace art
