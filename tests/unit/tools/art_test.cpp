/*
 * Checks the reader for pictures drawn as text and the writing and reading of BMP files. Text
 * reaches the parser either straight through parseArt, used for the error messages, or as files
 * through readArt, which the tests with includes need. Faults are thrown as art::Error, with the
 * file name and line in the text for faults found while parsing.
 */
#include "common/art.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// n rows of the same line.
std::string rows(const std::string &row, int n) {
    std::string out;
    for (int i = 0; i < n; i++)
        out += row + "\n";
    return out;
}

// The closing text matches none of the expected messages, so input that is wrongly accepted fails
// the comparison. Only art::Error is caught; another exception ends the test.
std::string errorOf(const std::string &text) {
    try {
        art::parseArt(text, "t.art");
    } catch (const art::Error &e) {
        return e.what();
    }
    return "no error";
}

// The name holds the process number, so test programs running at the same time keep apart. Two of
// these alive at once in one process would share a folder, and the first destroyed would empty it
// for both.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("art_test_" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before it is read.
    void write(const std::string &name, const std::string &text) const { std::ofstream(path / name) << text; }
};

} // namespace

TEST(ArtReader, ReadsPicturesWithIncludedPaletteCommentsAndNames) {
    TempDir dir;
    // '#' normally starts a comment, but here it is also the name of a colour, later a pixel
    // within a row and the character of a glyph.
    dir.write("palette.art", "# shared\ncolour k 000000\ncolour w FfFfFf   # white\ncolour # 102030\n");
    dir.write("cells.art", "include palette.art  # colours\n"
                           "\n"
                           "cell 41 ring  # the star\n" +
                               rows("k.w#kkkkkkkkkkkk", 16) +
                               "colour w 00ff00\n"
                               "glyph #\n" +
                               rows("wwwwwwww", 8) + "glyph space\n" + rows("................", 16) +
                               "mirror 5 1 walking left\n");
    std::vector<art::Piece> pieces = art::readArt((dir.path / "cells.art").string());
    // The two cells and two glyphs count as pieces; colours and the include do not.
    ASSERT_EQ(pieces.size(), 4u);

    const art::Piece &cell = pieces[0];
    EXPECT_EQ(cell.kind, art::Piece::CELL);
    EXPECT_EQ(cell.number, 41);
    EXPECT_EQ(cell.name, "ring");
    EXPECT_EQ(cell.origin.line, 3);
    ASSERT_EQ(cell.image.width, 16);
    // Each row starts "k.w#", so columns 0 to 3 give black, the transparent colour, white and
    // 102030.
    EXPECT_EQ(cell.image.at(0, 15), (art::Rgb{0, 0, 0}));
    EXPECT_EQ(cell.image.at(1, 0), art::MAGENTA);
    EXPECT_EQ(cell.image.at(2, 7), (art::Rgb{255, 255, 255}));
    EXPECT_EQ(cell.image.at(3, 7), (art::Rgb{0x10, 0x20, 0x30}));

    // A later colour replaces the included one for what follows.
    EXPECT_EQ(pieces[1].character, '#');
    // The reader takes the glyph's size from its rows: 8 characters wide here, 16 for the next
    // one. This one is green although the cell above used the same letter for white, as pixels get
    // their colour when the row is read.
    EXPECT_EQ(pieces[1].image.width, 8);
    EXPECT_EQ(pieces[1].image.at(7, 7), (art::Rgb{0, 255, 0}));
    EXPECT_EQ(pieces[2].character, ' ');
    EXPECT_EQ(pieces[2].image.width, 16);

    EXPECT_EQ(pieces[3].kind, art::Piece::MIRROR);
    EXPECT_EQ(pieces[3].number, 5);
    EXPECT_EQ(pieces[3].mirrorOf, 1);
    EXPECT_EQ(pieces[3].name, "walking left");
}

TEST(ArtReader, ReportsFaultsWithTheirLine) {
    const std::string cell16 = rows("kkkkkkkkkkkkkkkk", 16);
    struct Case {
        std::string text, error;
    } cases[] = {
        {"colour k 000000\ncell 1\n" + rows("kkkkkkkkkkkkkkkk", 3) + "kkkzkkkkkkkkkkkk\n" + cell16,
         "t.art:6: unknown colour 'z' in column 4"},
        {"colour k 000000\ncell 1\n" + rows("kkkkkkkkkkkkkkkk", 9) + "kkkkkkkkkkkkkkk\n",
         "t.art:12: row of 15 characters"},
        {"colour k 000000\ncell 1\n" + rows("kkkkkkkkkkkkkkkk", 12) + "cell 2\n",
         "t.art:15: cell 1 has 12 rows, expected 16"},
        {"colour k 000000\ncell 1\n" + rows("kkkkkkkkkkkkkkkk", 12) + "\n", "t.art:15: cell 1 has 12 rows"},
        {"colour k 000000\ncell 1\n" + rows("kkkkkkkkkkkkkkkk", 15), "t.art:18: cell 1 has 15 rows"},
        {"colour k 000000\ncell 1\ncell 2\n", "t.art:2: cell 1 has no rows"},
        {"colour k 000000\ncell 3\nkkkkkkkk\n", "t.art:3: row of 8 characters, expected 16"},
        {"colour k 000000\nglyph A\nkkkkkkkkkk\n", "t.art:3: row of 10 characters, expected 8 or 16"},
        {"colour k 00000g\n", "t.art:1: colour needs six hex digits"},
        {"colour kk 000000\n", "t.art:1: a colour is named by one character"},
        {"\n\ncolour . 000000\n", "t.art:3: '.' is always transparent"},
        {"cell x\n", "t.art:1: cell needs a number"},
        {"glyph AB\n", "t.art:1: glyph needs one printable character"},
        {"mirror 5\n", "t.art:1: mirror needs two cell numbers"},
        {"# art\nkkkkkkkkkkkkkkkk\n", "t.art:2: expected include, colour, cell, glyph or mirror"},
        {"include nowhere.art\n", "t.art:1: cannot read included file"},
    };
    for (const Case &c : cases) {
        std::string error = errorOf(c.text);
        // Only part of the message has to match, so the table can leave out its ending.
        EXPECT_NE(error.find(c.error), std::string::npos)
            << "expected \"" << c.error << "\", got \"" << error << "\"";
    }
}

TEST(ArtReader, RefusesAnIncludeLoop) {
    TempDir dir;
    // Each file includes the other; the reader has to notice this and throw instead of recursing
    // without end.
    dir.write("a.art", "include b.art\n");
    dir.write("b.art", "include a.art\n");
    EXPECT_THROW(art::readArt((dir.path / "a.art").string()), art::Error);
}

TEST(Bmp, WrittenPicturesAre24BitAndReadBackUnchanged) {
    TempDir dir;
    // A width of 5 gives 15 bytes a row, which BMP pads to 16, so a mistake in the padding shows.
    // Unequal channel values in opposite corners reveal swapped colours or rows in the wrong
    // order.
    art::Image image(5, 3);
    image.at(0, 0) = {1, 2, 3};
    image.at(4, 2) = {250, 128, 7};
    image.at(2, 1) = {0, 0, 0};
    std::string path = (dir.path / "p.bmp").string();
    art::writeBmp(image, path);

    // Loaded through SDL as well, since a writer and reader sharing the same mistake would still
    // agree with each other.
    SDL_Surface *loaded = SDL_LoadBMP(path.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->format->BitsPerPixel, 24);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(art::readBmp(path), image);

    // The folder does not exist and must not be created on the way; the write has to throw, as
    // does reading a file that is not there.
    EXPECT_THROW(art::writeBmp(image, (dir.path / "missing" / "p.bmp").string()), art::Error);
    EXPECT_THROW(art::readBmp((dir.path / "none.bmp").string()), art::Error);
}
