/*
 * Turns text drawings into a list of pieces and moves images to and from BMP files. readArt loads
 * a file and hands its text to parseArt, where a Parser goes through it line by line, following
 * includes recursively and adding each cell, glyph or mirror to one list in reading order. One
 * palette is shared by the main file and its includes, so a colour must be defined before the rows
 * that use it. Bad input ends the parse with an Error that names the place. The BMP functions go
 * through 32-bit SDL surfaces, and Image supplies the copying, flipping and scaling.
 */
#include "art.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace art {

// The cast makes the multiplication run in size_t rather than int.
Image::Image(int w, int h, Rgb fill) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}

// MAGENTA pixels of the source count as transparent and leave the target as it was. Parts beyond
// the edges are cut off: with x -3 the first three source columns are skipped and the fourth lands
// in column 0.
void Image::stamp(const Image &src, int x, int y) {
    for (int sy = 0; sy < src.height; sy++)
        for (int sx = 0; sx < src.width; sx++) {
            int dx = x + sx, dy = y + sy;
            if (dx >= 0 && dy >= 0 && dx < width && dy < height && src.at(sx, sy) != MAGENTA)
                at(dx, dy) = src.at(sx, sy);
        }
}

// Unlike stamp this copies MAGENTA too, so it replaces the covered area completely, transparent
// parts included.
void Image::paste(const Image &src, int x, int y) {
    for (int sy = 0; sy < src.height; sy++)
        for (int sx = 0; sx < src.width; sx++) {
            int dx = x + sx, dy = y + sy;
            if (dx >= 0 && dy >= 0 && dx < width && dy < height) at(dx, dy) = src.at(sx, sy);
        }
}

Image Image::mirrored() const {
    Image out(width, height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            out.at(width - 1 - x, y) = at(x, y);
    return out;
}

// Works backwards from the target, so every pixel of it is filled: with factor 3, target columns 3
// to 5 all read source column 1.
Image Image::enlarged(int factor) const {
    Image out(width * factor, height * factor);
    for (int y = 0; y < out.height; y++)
        for (int x = 0; x < out.width; x++)
            out.at(x, y) = at(x / factor, y / factor);
    return out;
}

namespace {

using Palette = std::array<std::optional<Rgb>, 256>;

// A carriage return is dropped at the end only, which handles files with CRLF line ends. The
// result is a view into the same text and copies nothing.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// A directive line without its trailing comment ("cell 4 name  # note").
std::string_view withoutComment(std::string_view s) {
    // Starts at 1 and wants a blank before the '#', so a '#' that opens the text or sits inside a
    // word is kept.
    for (std::size_t i = 1; i < s.size(); i++)
        if (s[i] == '#' && (s[i - 1] == ' ' || s[i - 1] == '\t')) return trimmed(s.substr(0, i));
    return trimmed(s);
}

// Splits off the first blank-separated word.
std::string_view nextWord(std::string_view &rest) {
    rest = trimmed(rest);
    std::size_t end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    // The remainder is trimmed as well, so callers can test it with empty() to see whether
    // anything follows.
    rest = end == std::string_view::npos ? std::string_view{} : trimmed(rest.substr(end));
    return word;
}

// Accepts digits only, without a sign. The limit of six keeps the value at 999999 or less, so the
// sum cannot overflow an int.
std::optional<int> number(std::string_view word) {
    if (word.empty() || word.size() > 6) return std::nullopt;
    int n = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::optional<Rgb> hexColour(std::string_view word) {
    if (word.size() != 6) return std::nullopt;
    std::uint32_t v = 0;
    for (char c : word) {
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (d < 0) return std::nullopt;
        v = v << 4 | std::uint32_t(d);
    }
    // The casts keep the low byte of each shifted value: 3a7bd5 gives red 0x3a, green 0x7b and
    // blue 0xd5.
    return Rgb{std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
}

// Collects pieces across all nested files. One Parser serves one parseArt call, so an exception
// may leave open_ unfinished: the object is thrown away with it.
class Parser {
  public:
    std::vector<Piece> pieces;

    void parse(std::string_view text, const std::string &fileName, const std::string &baseDir,
               Palette &palette) {
        // Only files still being read are in open_, so a file may be included twice in a row but
        // not from within itself.
        if (std::find(open_.begin(), open_.end(), fileName) != open_.end())
            throw Error(fileName + ": includes itself");
        open_.push_back(fileName);
        // The lines are views into text, which must stay alive until this call returns; a piece's
        // name is copied out of them.
        const std::vector<std::string_view> lines = textLines(text);

        for (std::size_t i = 0; i < lines.size(); i++) {
            Origin at{fileName, int(i) + 1};
            std::string_view line = trimmed(lines[i]);
            if (line.empty() || line.front() == '#') continue;
            std::string_view rest = line;
            std::string_view word = nextWord(rest);
            if (word == "include") {
                include(withoutComment(rest), at, baseDir, palette);
            } else if (word == "colour") {
                // Gets the raw line instead of rest, because cutting comments first would lose a
                // '#' that is the character being defined.
                colour(lines[i], at, palette);
            } else if (word == "cell" || word == "glyph") {
                Piece piece = header(word, lines[i], at);
                // Set to the picture's last row, so that the loop's own increment moves on to the
                // line after it.
                i = rows(lines, i + 1, piece, palette);
                pieces.push_back(std::move(piece));
            } else if (word == "mirror") {
                pieces.push_back(mirror(withoutComment(rest), at));
            } else {
                fail(at, "expected include, colour, cell, glyph or mirror, found \"" + std::string(word) +
                             "\" (rows belong under a cell or glyph line)");
            }
        }
        open_.pop_back();
    }

  private:
    std::vector<std::string> open_; // files being read, to catch include loops

    [[noreturn]] static void fail(const Origin &at, const std::string &what) {
        throw Error(at.where() + ": " + what);
    }

    void include(std::string_view name, const Origin &at, const std::string &baseDir, Palette &palette) {
        if (name.empty()) fail(at, "include needs a file name");
        // Names are relative to the directory of the including file, not to the working directory.
        // An absolute name replaces baseDir.
        std::filesystem::path path = std::filesystem::path(baseDir) / std::string(name);
        std::ifstream in(path, std::ios::binary);
        if (!in) fail(at, "cannot read included file " + path.string());
        std::stringstream text;
        text << in.rdbuf();
        // The temporary string lives until parse returns, which keeps its line views valid. The
        // included file's own directory becomes the base for its includes.
        parse(text.str(), path.string(), path.parent_path().string(), palette);
    }

    static void colour(std::string_view line, const Origin &at, Palette &palette) {
        // The character sits right after "colour ", so '#' can be a colour too.
        std::string_view rest = trimmed(line).substr(6);
        // The line is already trimmed, so a blank followed by at least one more character means
        // that a visible character follows, and rest[0] below exists.
        if (rest.size() < 2 || (rest[0] != ' ' && rest[0] != '\t')) fail(at, "colour needs a character");
        rest = trimmed(rest);
        // Unsigned, so that bytes above 127 are caught by the range check and the value can index
        // the palette.
        unsigned char c = rest[0];
        if (c <= ' ' || c >= 127) fail(at, "a colour character must be printable and not blank");
        if (c == '.') fail(at, "'.' is always transparent and cannot be redefined");
        rest.remove_prefix(1);
        if (!rest.empty() && rest[0] != ' ' && rest[0] != '\t')
            fail(at, "a colour is named by one character");
        // nextWord takes the hex word out of rest, so whatever is left afterwards is stray text
        // and is refused below.
        std::optional<Rgb> rgb = hexColour(nextWord(rest = withoutComment(rest)));
        if (!rgb) fail(at, "colour needs six hex digits, like 3a7bd5");
        if (!rest.empty()) fail(at, "unexpected text after the colour");
        // A repeated character replaces its colour for later rows only, as finished images hold
        // the colours themselves.
        palette[c] = *rgb;
    }

    static Piece header(std::string_view word, std::string_view line, const Origin &at) {
        Piece piece;
        piece.origin = at;
        if (word == "cell") {
            std::string_view rest = withoutComment(trimmed(line).substr(4));
            // Takes the number off the front; the remaining text, blanks included, becomes the
            // name and may be empty.
            std::optional<int> n = number(nextWord(rest));
            if (!n) fail(at, "cell needs a number");
            piece.kind = Piece::CELL;
            piece.number = *n;
            piece.name = std::string(rest);
            return piece;
        }
        // The character sits right after "glyph ", so '#' can be a glyph too.
        std::string_view rest = trimmed(line).substr(5);
        if (rest.size() < 2 || (rest[0] != ' ' && rest[0] != '\t')) fail(at, "glyph needs a character");
        rest = trimmed(rest);
        piece.kind = Piece::GLYPH;
        // Tested before the single character, because "space" would otherwise be refused as an s
        // with more letters attached.
        if (withoutComment(rest) == "space") {
            piece.character = ' ';
        } else {
            unsigned char c = rest[0];
            std::string_view after = withoutComment(rest.substr(1));
            if (c <= ' ' || c >= 127 || (!after.empty() && rest[1] != ' ' && rest[1] != '\t'))
                fail(at, "glyph needs one printable character or the word space");
            piece.character = char(c);
        }
        return piece;
    }

    // Reads the rows of a picture that start at lines[first]; returns the index of its last row.
    static std::size_t rows(const std::vector<std::string_view> &lines, std::size_t first, Piece &piece,
                            const Palette &palette) {
        // Removes only the carriage return. Blanks stay and count towards the width, so stray ones
        // at a row's end are reported.
        auto rowAt = [&](std::size_t i) {
            std::string_view row = lines[i];
            if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
            return row;
        };
        std::string what = piece.kind == Piece::CELL ? "cell " + std::to_string(piece.number)
                                                     : std::string("glyph ") + piece.character;
        // A line that looks like a directive still counts as a row if it has exactly the expected
        // width, since '#' can be a colour. The index is checked first, so asking beyond the last
        // line is allowed.
        auto isRow = [&](std::size_t i, std::size_t size) {
            return i < lines.size() && !trimmed(lines[i]).empty() &&
                   (rowAt(i).size() == size || !isDirective(lines[i]));
        };
        if (!isRow(first, 0)) fail(piece.origin, what + " has no rows");
        // The first row's width sets the height too, as pictures are square: 16 for a cell, 8 or
        // 16 for a glyph.
        int size = int(rowAt(first).size());
        bool sizeOk = piece.kind == Piece::CELL ? size == 16 : size == 8 || size == 16;
        if (!sizeOk)
            fail({piece.origin.file, int(first) + 1}, "row of " + std::to_string(size) +
                                                          " characters, expected " +
                                                          (piece.kind == Piece::CELL ? "16" : "8 or 16"));
        piece.image = Image(size, size);
        for (int y = 0; y < size; y++) {
            std::size_t i = first + y;
            Origin at{piece.origin.file, int(i) + 1};
            // Separates a picture that ends too early from a row of the wrong width: a new cell
            // line after 12 rows of 16 gives "has 12 rows, expected 16".
            if (!isRow(i, size))
                fail(at, what + " has " + std::to_string(y) + " rows, expected " + std::to_string(size));
            std::string_view row = rowAt(i);
            if (row.size() != std::size_t(size))
                fail(at, "row of " + std::to_string(row.size()) + " characters, expected " +
                             std::to_string(size));
            for (int x = 0; x < size; x++) {
                unsigned char c = row[x];
                // A '.' leaves the pixel at the fill colour the image was created with.
                if (c == '.') continue;
                if (!palette[c])
                    fail(at,
                         std::string("unknown colour '") + char(c) + "' in column " + std::to_string(x + 1));
                piece.image.at(x, y) = *palette[c];
            }
        }
        // With the first row at index 10 and size 16 this is 25.
        return first + size - 1;
    }

    static bool isDirective(std::string_view line) {
        std::string_view rest = line;
        std::string_view word = nextWord(rest);
        return word == "cell" || word == "glyph" || word == "colour" || word == "include" ||
               word == "mirror" || (!word.empty() && word.front() == '#');
    }

    // Only records the two numbers; no pixels are flipped here, and whether the other cell exists
    // is not checked. Text after the numbers becomes the name.
    static Piece mirror(std::string_view rest, const Origin &at) {
        std::optional<int> n = number(nextWord(rest));
        std::optional<int> of = number(nextWord(rest));
        if (!n || !of) fail(at, "mirror needs two cell numbers: the new cell and the one it flips");
        Piece piece;
        piece.kind = Piece::MIRROR;
        piece.number = *n;
        piece.mirrorOf = *of;
        piece.name = std::string(rest);
        piece.origin = at;
        return piece;
    }
};

} // namespace

std::vector<Piece> parseArt(std::string_view text, const std::string &fileName, const std::string &baseDir) {
    Parser parser;
    Palette palette;
    parser.parse(text, fileName, baseDir, palette);
    // A member of a local object is not moved on return by itself, so the move saves copying every
    // image.
    return std::move(parser.pieces);
}

std::vector<Piece> readArt(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error(path + ": cannot read");
    std::stringstream text;
    text << in.rdbuf();
    return parseArt(text.str(), path, std::filesystem::path(path).parent_path().string());
}

namespace {

// 32-bit surfaces with fixed masks, so pixels are read and written with SDL's own mapping.
SDL_Surface *newSurface(int w, int h) {
    // The last mask is 0, so these surfaces have no alpha channel.
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
}

Uint8 *pixelAt(SDL_Surface *s, int x, int y) {
    // Rows are pitch bytes apart, which may be more than width * 4. The factor 4 fits only the
    // 32-bit surfaces made here.
    return static_cast<Uint8 *>(s->pixels) + y * s->pitch + x * 4;
}

} // namespace

void writeBmp(const Image &image, const std::string &path) {
    SDL_Surface *surface = newSurface(image.width, image.height);
    if (!surface) throw Error(path + ": " + SDL_GetError());
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++) {
            const Rgb &c = image.at(x, y);
            const Uint32 value = SDL_MapRGB(surface->format, c.r, c.g, c.b);
            std::memcpy(pixelAt(surface, x, y), &value, 4);
        }
    // SDL writes surfaces that are not 8-bit as 24-bit BMP.
    int result = SDL_SaveBMP(surface, path.c_str());
    // Freed before the result is tested, so the throw below does not leak the surface.
    SDL_FreeSurface(surface);
    if (result != 0) throw Error(path + ": cannot write: " + SDL_GetError());
}

Image readBmp(const std::string &path) {
    SDL_Surface *loaded = SDL_LoadBMP(path.c_str());
    if (!loaded) throw Error(path + ": " + SDL_GetError());
    // This one-pixel surface exists only to supply the pixel format for the conversion, so that
    // pixelAt and the 4-byte reads fit whatever depth the file had.
    SDL_Surface *format = newSurface(1, 1);
    SDL_Surface *surface = format ? SDL_ConvertSurface(loaded, format->format, SDL_SWSURFACE) : nullptr;
    SDL_FreeSurface(loaded);
    // Reached with surface null if either step failed; loaded is already freed, which leaves only
    // format to release.
    if (!surface) {
        if (format) SDL_FreeSurface(format);
        throw Error(path + ": " + SDL_GetError());
    }
    Image image(surface->w, surface->h);
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++) {
            Rgb &c = image.at(x, y);
            Uint32 value;
            std::memcpy(&value, pixelAt(surface, x, y), 4);
            SDL_GetRGB(value, surface->format, &c.r, &c.g, &c.b);
        }
    SDL_FreeSurface(surface);
    SDL_FreeSurface(format);
    return image;
}

} // namespace art
