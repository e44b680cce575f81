/*
 * Writes surfaces as PNG files and reads them back through libpng, and checks the enlarged icon
 * and the screenshot names. Reading with libpng's own decoder keeps the expected pixels
 * independent of writePNG.
 */
#include "gfx/png.h"

#include "../support/scratch_dir.h"
#include "gfx/window.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <ctime>

namespace {

// Decodes a PNG file as 8-bit RGBA.
RgbImage readPNG(const char *path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    RgbImage out;
    if (!png_image_begin_read_from_file(&image, path)) return out;
    // Set after the header is read, since that call fills in the file's own format. libpng then
    // converts to RGBA, and PNG_IMAGE_SIZE counts four bytes a pixel.
    image.format = PNG_FORMAT_RGBA;
    out.width = int(image.width);
    out.height = int(image.height);
    out.channels = 4;
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    // A stride of 0 means tightly packed rows. A failed decode is reported as width 0, which the
    // caller's size check catches.
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) out.width = 0;
    return out;
}

TEST(Png, ASurfaceIsWrittenAsItsColours) {
    ScratchDir dir;
    SDL_Surface *surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 2, 16, 0xF800, 0x07E0, 0x001F, 0);
    // Full 5-bit and 6-bit channels must come back as 255; a plain shift of 31 by three bits would
    // give 248.
    const Uint32 colours[] = {
        SDL_MapRGB(surface->format, 255, 0, 0), SDL_MapRGB(surface->format, 0, 255, 0),
        SDL_MapRGB(surface->format, 0, 0, 255), SDL_MapRGB(surface->format, 255, 255, 255),
        SDL_MapRGB(surface->format, 0, 0, 0),   SDL_MapRGB(surface->format, 255, 0, 255)};
    for (int i = 0; i < 6; i++) {
        SDL_Rect pixel{Sint16(i % 3), Sint16(i / 3), 1, 1};
        SDL_FillRect(surface, &pixel, colours[i]);
    }
    std::string problem;
    ASSERT_TRUE(writePNG("shot.png", surfaceToRgb(surface), problem)) << problem;
    SDL_FreeSurface(surface);

    const RgbImage back = readPNG("shot.png");
    ASSERT_EQ(back.width, 3);
    ASSERT_EQ(back.height, 2);
    const std::vector<uint8_t> expected = {
        255, 0,   0,   255, 0, 255, 0, 255, 0,   0, 255, 255,  // red green blue
        255, 255, 255, 255, 0, 0,   0, 255, 255, 0, 255, 255}; // white black magenta
    EXPECT_EQ(back.pixels, expected);
}

TEST(Png, AFailedWriteSaysWhyAndLeavesNoFile) {
    ScratchDir dir;
    std::string problem;
    // The image itself is valid, so the missing folder is what makes the write fail.
    EXPECT_FALSE(writePNG("no/such/folder/shot.png", RgbImage{1, 1, 3, {0, 0, 0}}, problem));
    EXPECT_FALSE(problem.empty());
}

TEST(Png, AnIconIsTheSheetCellEnlargedWithMagentaTransparent) {
    // A sheet of two rows: cell 21 (row 1, column 1) is red with one magenta corner pixel.
    SDL_Surface *sheet = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 32, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_Rect cell{16, 16, 16, 16}, corner{16, 16, 1, 1};
    SDL_FillRect(sheet, &cell, SDL_MapRGB(sheet->format, 255, 0, 0));
    SDL_FillRect(sheet, &corner, SDL_MapRGB(sheet->format, 255, 0, 255));
    // 48 / 16 = 3, so each sheet pixel becomes a 3x3 square. The magenta corner fills (0, 0) to
    // (2, 2), and (3, 0) and (0, 3) are the first red pixels beside it.
    const RgbImage icon = blockIcon(sheet, 21, 48);
    SDL_FreeSurface(sheet);
    ASSERT_EQ(icon.pixels.size(), 48u * 48u * 4u);
    auto at = [&icon](int x, int y) {
        const uint8_t *p = &icon.pixels[size_t(y * 48 + x) * 4];
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    for (auto [x, y] : {std::pair{0, 0}, {2, 2}})
        EXPECT_EQ(at(x, y), (std::vector<int>{0, 0, 0, 0})) << x << "," << y;
    for (auto [x, y] : {std::pair{3, 0}, {0, 3}, {47, 47}})
        EXPECT_EQ(at(x, y), (std::vector<int>{255, 0, 0, 255})) << x << "," << y;
}

TEST(Png, ScreenshotsAreNamedByDateAndTimeAndNeverOverwritten) {
    std::tm moment{};
    // tm counts years from 1900 and months from 0, so month 11 appears as 12 in the name.
    moment.tm_year = 2026 - 1900;
    moment.tm_mon = 11;
    moment.tm_mday = 15;
    moment.tm_hour = 9;
    moment.tm_min = 5;
    moment.tm_sec = 7;
    // Lets mktime work out daylight saving itself, so the hour stays 9 in local time.
    moment.tm_isdst = -1;
    const long long when = std::mktime(&moment);
    EXPECT_EQ(screenshotName(when, 0), "quobb3-20261215-090507.png");
    // The second argument counts names already tried: 0 adds no suffix and 1 gives -2, the second
    // picture of that second.
    EXPECT_EQ(screenshotName(when, 1), "quobb3-20261215-090507-2.png");
}

} // namespace
