// mkpic: builds the block sheet and the fonts from text art, and the preview pictures
// that designers and reviewers look at.
//
//   mkpic OUT.bmp blocks|font|fontbig FILE.art...
//   mkpic preview DIR BLOCKS.bmp FONT.bmp [PICTURE.bmp...]
//
// The preview writes DIR/blocks-numbered.bmp, the block sheet enlarged with every cell's
// number under it, and an enlarged copy DIR/NAME.bmp of each picture given.

#include "common/art.h"
#include "common/sheets.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr art::Rgb BACKDROP{34, 36, 46};
constexpr art::Rgb CHECK_DARK{58, 62, 76}, CHECK_LIGHT{72, 77, 94};
constexpr art::Rgb EMPTY{44, 46, 58};
constexpr int SCALE = 3;

// Returns 2 for an unknown kind, as main does for wrong usage. Faults in reading or composing are
// thrown through here to main, which prints them and returns 1.
int build(const std::string &out, const std::string &kind, const std::vector<std::string> &sources) {
    std::optional<art::SheetLayout> layout = art::sheetLayout(kind);
    if (!layout) {
        std::fprintf(stderr, "mkpic: unknown kind \"%s\" (blocks, font or fontbig)\n", kind.c_str());
        return 2;
    }
    std::vector<art::Piece> pieces;
    for (const std::string &source : sources) {
        std::vector<art::Piece> more = art::readArt(source);
        // Pieces of all files go into one list, so composeSheet also catches a cell drawn in two
        // different files.
        pieces.insert(pieces.end(), more.begin(), more.end());
    }
    art::writeBmp(art::composeSheet(*layout, pieces), out);
    return 0;
}

bool isEmpty(const art::Image &image) {
    return std::all_of(image.pixels.begin(), image.pixels.end(),
                       [](art::Rgb c) { return c == art::MAGENTA; });
}

// A cell enlarged over a checkerboard, so its transparent parts read as such.
art::Image onChecks(const art::Image &cell, int scale) {
    art::Image out(cell.width * scale, cell.height * scale);
    for (int y = 0; y < out.height; y++)
        for (int x = 0; x < out.width; x++) {
            art::Rgb c = cell.at(x / scale, y / scale);
            // The checks are 6 output pixels wide whatever the scale, because they are counted in
            // x and y of the enlarged image, not of the cell.
            out.at(x, y) = c != art::MAGENTA ? c : ((x / 6 + y / 6) % 2 ? CHECK_LIGHT : CHECK_DARK);
        }
    return out;
}

// The font must be laid out as the 8x8 "font" sheet, and the text must stay within its codes,
// since no character is checked here. The digits used for labels are cells 16 to 25.
void writeText(art::Image &canvas, const art::Image &font, const std::string &text, int x, int y) {
    const art::SheetLayout layout = *art::sheetLayout("font");
    for (char c : text) {
        canvas.stamp(art::cutCell(layout, font, c - layout.firstCode), x, y);
        x += layout.cellSize;
    }
}

art::Image numberedSheet(const art::Image &blocks, const art::Image &font) {
    const art::SheetLayout layout = *art::sheetLayout("blocks");
    // With SCALE 3 a cell is 48 pixels and its slot 56 by 62. The 14 extra rows hold a gap of 3,
    // the 8 of the label and 3 to spare.
    const int cell = layout.cellSize * SCALE, slotW = cell + 8, slotH = cell + 14, margin = 6;
    art::Image out(margin * 2 + layout.columns * slotW, margin * 2 + layout.rows * slotH, BACKDROP);
    for (int n = 0; n < layout.columns * layout.rows; n++) {
        art::Point corner = art::cellCorner(layout, n);
        // Dividing the corner by the cell size gives back column and row. Cell 45 is column 5, row
        // 2, so it lands at x = 6 + 5 * 56 + 4 = 290 and y = 6 + 2 * 62 = 130.
        int x = margin + corner.x / layout.cellSize * slotW + 4,
            y = margin + corner.y / layout.cellSize * slotH;
        art::Image image = art::cutCell(layout, blocks, n);
        if (isEmpty(image))
            out.paste(art::Image(cell, cell, EMPTY), x, y);
        else
            out.paste(onChecks(image, SCALE), x, y);
        std::string label = std::to_string(n);
        // Glyphs are 8 pixels wide, so a two-digit label starts (48 - 16) / 2 = 16 pixels into the
        // cell.
        writeText(out, font, label, x + (cell - int(label.size()) * 8) / 2, y + cell + 3);
    }
    return out;
}

// Small pictures get bigger enlargements, so everything can be judged at a glance.
int enlargement(const art::Image &image) {
    // A longer side of 320 gives 3, one of 16 is held to 6, and one of 1200, where the division
    // gives 0, is raised to 2. The 1 in the list prevents a division by zero for an empty image.
    return std::clamp(960 / std::max({image.width, image.height, 1}), 2, 6);
}

int preview(const std::string &dir, const std::vector<std::string> &pictures) {
    std::filesystem::create_directories(dir);
    // Needs at least two pictures, which main ensures by asking for four arguments. Both sheets
    // are read again in the loop below, as they get a plain enlarged copy too.
    art::Image blocks = art::readBmp(pictures[0]), font = art::readBmp(pictures[1]);
    art::writeBmp(numberedSheet(blocks, font), dir + "/blocks-numbered.bmp");
    for (const std::string &path : pictures) {
        art::Image image = art::readBmp(path);
        art::writeBmp(onChecks(image, enlargement(image)),
                      dir + "/" + std::filesystem::path(path).filename().string());
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() >= 4 && args[0] == "preview")
            return preview(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
        // "preview" is excluded here so that a preview call with too few arguments reaches the
        // usage text instead of being taken for an output name.
        if (args.size() >= 2 && args[0] != "preview")
            return build(args[0], args[1], std::vector<std::string>(args.begin() + 2, args.end()));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "mkpic: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: mkpic OUT.bmp blocks|font|fontbig FILE.art...\n"
                         "       mkpic preview DIR BLOCKS.bmp FONT.bmp [PICTURE.bmp...]\n");
    return 2;
}
