/*
 * Checks the drawing core pixel by pixel on the screen that the ScreenTest fixture provides:
 * colour keys, darkening, water, sprites, tiles and the loading of pictures. Expected images come
 * from a formula or from ordinary SDL blits of the same surfaces. The drawing calls work on
 * globals such as screen, step and the block tables, so a test that fills these clears them again.
 * Tests of loading first pack pictures into an archive in a scratch folder and only then open the
 * archives.
 */
#include "gfx/gfx_sdl.h"

#include "../support/scratch_dir.h"
#include "data/winzda.h"
#include "test_screen.h"
#include "world/map.h"

#include <climits>
#include <cstring>
#include <unistd.h>

namespace {

using GraphicsCore = ScreenTest;

bool keyed(SDL_Surface *s) {
    return (s->flags & SDL_SRCCOLORKEY) != 0;
}

TEST_F(GraphicsCore, SixteenBitPictureIsKeyedOnlyWhenTheColourOccurs) {
    SDL_Surface *s = createSurface(4, 3);
    fillRect(s, 0, 0, 4, 3, rgb(s, 10, 200, 30));
    setColorKey(s, 255, 0, 255);
    EXPECT_FALSE(keyed(s)) << "a picture without magenta must blit as a plain copy";

    setPixel(s, 3, 2, rgb(s, 255, 0, 255)); // the very last pixel: the scan reaches it
    setColorKey(s, 255, 0, 255);
    EXPECT_TRUE(keyed(s));
    EXPECT_EQ(s->format->colorkey, rgb(s, 255, 0, 255));
    SDL_FreeSurface(s);
}

// Entries 1 and 2 are both magenta, and the lower index is taken. Green is not in the palette, yet
// the surface stays keyed, with index 0, unlike a 16-bit picture, which gets no key when the
// colour is absent.
TEST_F(GraphicsCore, PaletteKeyIsTheMatchingEntryOrIndexZero) {
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 2, 8, 0, 0, 0, 0);
    SDL_Color colours[4] = {{1, 2, 3, 0}, {255, 0, 255, 0}, {255, 0, 255, 0}, {9, 9, 9, 0}};
    SDL_SetColors(s, colours, 0, 4);
    setColorKey(s, 255, 0, 255);
    EXPECT_TRUE(keyed(s));
    EXPECT_EQ(s->format->colorkey, 1u); // the first match wins
    setColorKey(s, 0, 255, 0);
    EXPECT_TRUE(keyed(s));
    EXPECT_EQ(s->format->colorkey, 0u);
    SDL_FreeSurface(s);
}

// An all-black picture still gets the key at 24 bits, where a 16-bit one would be left a plain
// copy.
TEST_F(GraphicsCore, WiderPixelsAreKeyedWithoutAScan) {
    makeScreen(24);
    SDL_Surface *s = createSurface(2, 2);
    fillRect(s, 0, 0, 2, 2, rgb(s, 0, 0, 0));
    setColorKey(s, 255, 0, 255);
    EXPECT_TRUE(keyed(s));
    EXPECT_EQ(s->format->colorkey, rgb(s, 255, 0, 255));
    SDL_FreeSurface(s);
}

TEST_F(GraphicsCore, KeyedBlitLeavesMagentaPixelsOut) {
    SDL_Surface *s = createSurface(2, 1);
    setPixel(s, 0, 0, rgb(s, 255, 0, 255));
    setPixel(s, 1, 0, rgb(s, 0, 255, 0));
    setColorKey(s, 255, 0, 255);
    fillRect(screen, 0, 0, 320, 240, RED);
    blitImage(s, 10, 20, screen);
    EXPECT_EQ(pixel(screen, 10, 20), RED);
    EXPECT_EQ(pixel(screen, 11, 20), rgb(screen, 0, 255, 0));
    SDL_FreeSurface(s);
}

// darken must leave exactly what a blend with a half-transparent black overlay of the play
// field left, in both depths.
TEST_F(GraphicsCore, DarkenMatchesAHalfAlphaBlackOverlay) {
    for (int bits : {16, 24}) {
        makeScreen(bits);
        gfxPrepareBlackScreen();
        // A fixed seed gives the same noise in every run, and the unsigned arithmetic wraps
        // without harm. Each channel takes a different byte of the seed.
        unsigned seed = 5;
        for (int y = 0; y < 240; y++)
            for (int x = 0; x < 320; x++) {
                seed = seed * 1103515245u + 12345u;
                setPixel(screen, x, y,
                         rgb(screen, int(seed >> 24), int(seed >> 16) & 0xFF, int(seed >> 8) & 0xFF));
            }
        // Copied before darken changes the screen, so both ways start from the same pixels.
        SDL_Surface *expected = SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE);
        SDL_Surface *overlay = createSurface(320, 192);
        fillRect(overlay, 0, 0, 320, 192, BLACK);
        SDL_SetAlpha(overlay, SDL_SRCALPHA, 128);
        blitImage(overlay, 0, 0, expected);

        darken();
        // All 240 rows are compared: the overlay covers 192, so the rows below must come out
        // unchanged.
        for (int y = 0; y < 240; y++)
            for (int x = 0; x < 320; x++)
                ASSERT_EQ(pixel(screen, x, y), pixel(expected, x, y)) << bits << " bits at " << x << "," << y;
        SDL_FreeSurface(overlay);
        SDL_FreeSurface(expected);
    }
}

// A water strip whose column c has blue value c, on an otherwise empty sheet.
SDL_Surface *waterSheet() {
    SDL_Surface *sheet = createSurface(320, 192);
    fillRect(sheet, 0, 0, 320, 192, BLACK);
    // Steps of 8, from 0 to 248, keep the 32 columns distinct even when blue has only five bits.
    // Row 128 is where the ninth row of cells begins, so the strip spans cells 160 and 161.
    for (int c = 0; c < 32; c++)
        fillRect(sheet, c, 128, 1, 16, SDL_MapRGB(sheet->format, 0, 0, Uint8(c * 8)));
    return sheet;
}

TEST_F(GraphicsCore, WaterPairShowsTheStripShiftedByItsPhase) {
    SDL_Surface *sheet = waterSheet();
    for (int phase : {0, 1, 14}) {
        SDL_Surface *first, *second;
        makeWaterPair(sheet, phase, &first, &second);
        // The two 16-pixel halves together show the strip rotated left by the phase. With phase
        // 14, column 20 is column 4 of the second half and shows sheet column 34 % 32 = 2.
        for (int c = 0; c < 32; c++) {
            SDL_Surface *half = c < 16 ? first : second;
            for (int y : {0, 15})
                EXPECT_EQ(pixel(half, c % 16, y), pixel(sheet, (c + phase) % 32, 128 + y))
                    << "phase " << phase << " column " << c;
        }
        SDL_FreeSurface(first);
        SDL_FreeSurface(second);
    }
    SDL_FreeSurface(sheet);
}

TEST_F(GraphicsCore, SpritesDrawRelativeToTheViewAndOnlyNearIt) {
    SDL_Surface *tile = createSurface(16, 16);
    fillRect(tile, 0, 0, 16, 16, RED);
    blocks[7] = tile;
    // step is the world x at the left edge of the view, so a sprite at 110 appears at screen x 10.
    step = 100;
    const struct {
        int x, y;
        bool drawn;
        int sx, sy; // a pixel of the sprite on screen when drawn
    } cases[] = {
        {110, 50, true, 10, 50},      {100 - 17, 50, false, 0, 0}, {100 - 15, 50, true, 0, 50},
        {100 + 320, 50, false, 0, 0}, {150, -16, false, 0, 0},     {150, -15, true, 50, 0},
        {150, 193, false, 0, 0},      {150, 192, true, 50, 192},
    };
    // At 15 pixels past the left or top edge one column or row of the sprite still shows. Below, a
    // sprite at y 192 is drawn and one at 193 is not.
    for (auto c : cases) {
        fillRect(screen, 0, 0, 320, 240, BLACK);
        drawSprite(c.x, c.y, 7);
        bool any = false;
        for (int y = 0; y < 240 && !any; y++)
            for (int x = 0; x < 320 && !any; x++)
                any = pixel(screen, x, y) != BLACK;
        EXPECT_EQ(any, c.drawn) << c.x << "," << c.y;
        if (c.drawn) {
            EXPECT_EQ(pixel(screen, c.sx, c.sy), RED) << c.x << "," << c.y;
        }
    }
    step = 0;
    // Cleared before the tile is freed, so the table keeps no pointer to a dead surface.
    blocks[7] = nullptr;
    SDL_FreeSurface(tile);
}

// The block sheet packed into a gfx archive of a scratch folder, cell n filled with the
// raw colour n + 1, and the water strip with a column ramp.
TEST_F(GraphicsCore, BlocksAreCutFromTheSheetInRowsOfTwenty) {
    ScratchDir dir;
    SDL_Surface *sheet = createSurface(320, 192);
    // Colours start at 1 so that no cell is left with raw value 0. Cell 42 lies in column 2 of row
    // 2 and begins at 32,32, which puts the magenta pixel at 40,40 inside it.
    for (int n = 0; n < 240; n++)
        fillRect(sheet, (n % 20) * 16, (n / 20) * 16, 16, 16, Uint32(n + 1));
    fillRect(sheet, 40, 40, 1, 1, rgb(sheet, 255, 0, 255)); // one transparent pixel in cell 42
    packPictures({{"blocks", sheet}});
    openArchives();
    ASSERT_EQ(initBlocks(), 1);
    // The bottom right pixel of a cell shows a cut that is off by even one pixel to the right or
    // down.
    for (int n : {0, 21, 42, 160, 239})
        EXPECT_EQ(pixel(blocks[n], 15, 15), Uint32(n + 1)) << n;
    EXPECT_EQ(blocks[42]->flags & SDL_SRCCOLORKEY, Uint32(SDL_SRCCOLORKEY));
    EXPECT_EQ(blocks[41]->flags & SDL_SRCCOLORKEY, 0u) << "no magenta: a plain copy";
    for (SDL_Surface *water : wblocks) {
        const Uint32 p = pixel(water, 0, 0);
        EXPECT_TRUE(p == 161 || p == 162) << p; // cut from the cells of tiles 160 and 161
    }
    freeBlocks();
    closeArchives();
    SDL_FreeSurface(sheet);
}

// Tiles are drawn from their opaque runs rather than by SDL: the pixels must be SDL's,
// for keyed, opaque and water images, at odd and even columns and clipped at every edge.
TEST_F(GraphicsCore, TilesDrawAsSDLBlitsThem) {
    SDL_Surface *sheet = createSurface(320, 192);
    unsigned seed = 7;
    for (int y = 0; y < 192; y++)
        for (int x = 0; x < 320; x++) {
            seed = seed * 1103515245u + 12345u;
            // Holes take 5 of the 16 values of the seed's top bits, just under a third of the
            // pixels. The mask clears bits 0, 5 and 11, the lowest of each 5-6-5 channel; magenta
            // has bits 0 and 11 set, so no other pixel can match the key by chance.
            const bool hole = (seed >> 28) < 5 && !(y < 16 && x >= 80 && x < 96); // cell 5 opaque
            setPixel(sheet, x, y, hole ? rgb(sheet, 255, 0, 255) : Uint32(seed >> 16) & 0xF7DE);
        }
    ASSERT_TRUE(cutBlocks(sheet));
    ASSERT_FALSE(keyed(blocks[5]));
    SDL_Surface *expected = createSurface(320, 240);
    // The places include tiles wholly off the left and right edges, at -16 and 320, and ones with
    // a single pixel left on screen, at -15,-15 and 319,239.
    const struct {
        int x, y;
    } places[] = {{0, 0},     {1, 5},     {-7, 3},   {-15, -15}, {-16, 0},   {310, 230},
                  {319, 239}, {304, 224}, {320, 10}, {7, -9},    {150, 239}, {33, 100}};
    for (int image : {0, 5, 77, 239, NUM_BLOCKS, NUM_BLOCKS + 7})
        for (auto at : places) {
            // The background changes from row to row, so a pixel wrongly drawn or wrongly left out
            // stands out. The same background is copied to the expected picture before both draws.
            for (int y = 0; y < 240; y++)
                fillRect(screen, 0, y, 320, 1, Uint32(y * 0x0841));
            SDL_BlitSurface(screen, nullptr, expected, nullptr);
            blitImage(tileSurface(image), at.x, at.y, expected);
            blitTile(image, at.x, at.y);
            for (int y = 0; y < 240; y++)
                for (int x = 0; x < 320; x++)
                    ASSERT_EQ(pixel(screen, x, y), pixel(expected, x, y))
                        << "image " << image << " at " << at.x << "," << at.y << ": pixel " << x << "," << y;
        }
    freeBlocks();
    SDL_FreeSurface(expected);
    SDL_FreeSurface(sheet);
}

// A small picture as SDL writes it, to be damaged by the tests.
std::string pictureBytes(int w, int h) {
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    EXPECT_EQ(SDL_SaveBMP(s, "picture.bmp"), 0);
    SDL_FreeSurface(s);
    return readFile("picture.bmp");
}

std::string withField(std::string bytes, int offset, int32_t value) {
    // Offsets 18 and 22 of a BMP hold the width and height. The bit depth at 28 is only two bytes
    // wide, so a write there also covers the low half of the compression field, which is zero in
    // an uncompressed picture and stays so for the small values used.
    std::memcpy(&bytes[offset], &value, 4);
    return bytes;
}

TEST_F(GraphicsCore, PicturesOfUnusableSizeAreRefusedBeforeDecoding) {
    ScratchDir dir;
    const std::string good = pictureBytes(4, 3);
    const struct {
        const char *what;
        std::string bytes;
    } damaged[] = {
        {"height -2^31", withField(good, 22, INT_MIN)},
        {"height 0", withField(good, 22, 0)},
        {"width 0", withField(good, 18, 0)},
        {"negative width", withField(good, 18, -4)},
        {"huge width", withField(good, 18, 1 << 20)},
        {"huge height", withField(good, 22, 1 << 20)},
        {"8200 bits a pixel", withField(good, 28, 8200)},
        {"no bits a pixel", withField(good, 28, 0)},
        {"not a picture", "XM" + good.substr(2)},
        {"cut short", good.substr(0, 20)},
    };
    for (const auto &d : damaged)
        EXPECT_EQ(decodePicture(reinterpret_cast<const unsigned char *>(d.bytes.data()), int(d.bytes.size())),
                  nullptr)
            << d.what;

    // The undamaged bytes must decode, which shows that the refusals above come from the damage
    // alone.
    SDL_Surface *picture =
        decodePicture(reinterpret_cast<const unsigned char *>(good.data()), int(good.size()));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 4);
    EXPECT_EQ(picture->h, 3);
    SDL_FreeSurface(picture);
}

using GraphicsCoreDeathTest = GraphicsCore;

TEST_F(GraphicsCoreDeathTest, ADamagedOrTooSmallPictureIsFatal) {
    ScratchDir dir;
    // No surface can have this height, so the damaged file is written by hand and the archive is
    // built again with the packing tool to hold both pictures.
    writeFile("fontbig.bmp", withField(pictureBytes(16 * 10, 16 * 6), 22, INT_MIN));
    // The sheet ends at row 112, while the strip begins at row 128.
    SDL_Surface *sheet = createSurface(320, 112); // the water strip's row is missing
    packPictures({{"blocks", sheet}});
    SDL_FreeSurface(sheet);
    ASSERT_EQ(
        std::system(QUOBB_BUILD "/tools/zdapack create data/gfx.zda blocks.bmp fontbig.bmp > /dev/null"), 0);
    // Runs inside the child process of EXPECT_EXIT, so the archives are opened there and never in
    // the parent. If load returned, the child would not exit with status 1 and the test would
    // fail.
    const auto dies = [](auto load) {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        openArchives();
        load();
    };
    EXPECT_EXIT(dies([] { initBlocks(); }), testing::ExitedWithCode(1), "^Unable to load bitmap: blocks");
    EXPECT_EXIT(dies([] { loadGFX("fontbig", 1, 255, 0, 255); }), testing::ExitedWithCode(1),
                "^Unable to load bitmap: picture size 160x-2147483648 unusable\n$");
}

} // namespace
