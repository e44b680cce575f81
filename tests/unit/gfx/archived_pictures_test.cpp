// Every picture the game loads comes out of the built gfx archive through the game's own
// reader and decodes as a BMP, at least as large as the screens that draw it expect.

#include "../support/scratch_dir.h"
#include "data/winzda.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

struct Picture {
    const char *name;
    int minWidth, minHeight;
};

const Picture pictures[] = {
    {"font", 8 * 16, 8 * 4},      // 59 cells of 8x8 from the blank to Z
    {"fontbig", 16 * 16, 16 * 4}, // the same in 16x16
    {"blocks", 320, 192},         // 240 cells, 20 a row
    {"logo", 1, 1},
    {"back", 320, 192},
    {"storya", 320, 240},
    {"storyb", 320, 240},
    {"storyc", 320, 240},
    {"storyd", 320, 240},
    {"storye", 320, 240},
    {"vn-vorn", 1, 1},
    {"vn-logo", 1, 1},
};

TEST(ArchivedPictures, EveryPictureLoadsAndDecodes) {
    ScratchDir dir;
    std::filesystem::create_directory_symlink(std::filesystem::path(QUOBB_BUILD) / "data", "data");
    openArchives();
    for (const Picture &picture : pictures) {
        SCOPED_TRACE(picture.name);
        int size = 0;
        unsigned char *bytes = loadZDAFile(ZDA_GFX, picture.name, "bmp", &size);
        ASSERT_NE(bytes, nullptr);
        SDL_RWops *stream = SDL_RWFromMem(bytes, size);
        SDL_Surface *decoded = SDL_LoadBMP_RW(stream, 1);
        std::free(bytes);
        ASSERT_NE(decoded, nullptr) << SDL_GetError();
        EXPECT_GE(decoded->w, picture.minWidth);
        EXPECT_GE(decoded->h, picture.minHeight);
        SDL_FreeSurface(decoded);
    }
    closeArchives();
}

} // namespace
