#include "gfx/window.h"

#include "../support/scratch_dir.h"
#include "data/winzda.h"
#include "gfx/png.h"
#include "test_screen.h"

#include <climits>
#include <cstring>

namespace {

SDL_Surface *sheetOf(int w, int h) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
}

TEST(WindowIcon, ASheetWithoutTheFiguresCellGivesNoIcon) {
    const struct {
        int w, h;
        bool holds;
    } sheets[] = {{80, 32, true}, {320, 192, true}, {80, 16, false}, {64, 32, false}, {1, 1, false}};
    for (const auto &s : sheets) {
        SDL_Surface *sheet = sheetOf(s.w, s.h);
        const RgbImage icon = blockIcon(sheet, ICON_CELL, WINDOW_ICON_SIZE);
        EXPECT_EQ(icon.pixels.size(), s.holds ? size_t(WINDOW_ICON_SIZE * WINDOW_ICON_SIZE * 4) : 0u)
            << s.w << "x" << s.h;
        SDL_FreeSurface(sheet);
    }
}

// The icon is made before anything else of the archive is looked at: a damaged or small
// block sheet leaves the window without one and is reported where the game cuts its blocks.
TEST(WindowIcon, ADamagedOrSmallSheetLeavesTheWindowWithoutAnIcon) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    for (int damage : {0, 1, 2}) {
        ScratchDir dir;
        SDL_Surface *sheet = sheetOf(damage == 1 ? 32 : 320, damage == 1 ? 16 : 192);
        ASSERT_EQ(SDL_SaveBMP(sheet, "blocks.bmp"), 0);
        SDL_FreeSurface(sheet);
        if (damage == 2) { // a height field of -2^31
            std::string bytes = readFile("blocks.bmp");
            const int32_t height = INT_MIN;
            std::memcpy(&bytes[22], &height, 4);
            writeFile("blocks.bmp", bytes);
        }
        std::filesystem::create_directory("data");
        ASSERT_EQ(std::system(QUOBB_BUILD "/tools/zdapack create data/gfx.zda blocks.bmp > /dev/null"), 0);
        openArchives();
        setWindowIcon(); // under the sanitizers, any read outside the sheet fails here
        closeArchives();
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
