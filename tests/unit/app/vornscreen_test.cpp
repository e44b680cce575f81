/*
 * Drives the logo screen frame by frame through vornUpdate and vornRender and checks single pixels
 * of the result. Two plain-coloured pictures are packed into an archive first, so a pixel's colour
 * tells which picture covers it.
 */
#include "app/vornscreen.h"

#include "../gfx/test_screen.h"
#include "../support/scratch_dir.h"
#include "data/winzda.h"
#include "input/keyhelper.h"

namespace {

constexpr Uint32 VORN = 0x1234, LOGO = 0x4321;

// A 64x64 picture and a 200-pixel-wide logo, without a jingle in the archives.
class LogoScreen : public ScreenTest {
  protected:
    ScratchDir dir;
    // The order counts: the archive must be packed before openArchives, and opened before
    // vornInit.
    void SetUp() override {
        ScreenTest::SetUp();
        SDL_Surface *vorn = createSurface(64, 64), *logo = createSurface(200, 20);
        fillRect(vorn, 0, 0, 64, 64, VORN);
        fillRect(logo, 0, 0, 200, 20, LOGO);
        packPictures({{"vn-vorn", vorn}, {"vn-logo", logo}});
        SDL_FreeSurface(vorn);
        SDL_FreeSurface(logo);
        openArchives();
        vornInit();
    }
    void TearDown() override {
        vornShutdown();
        closeArchives();
        // The key is global and would leak into the next test.
        lastKeyTyped = 0;
        ScreenTest::TearDown();
    }
};

// The picture's middle position is (128, 68) and a full turn has 512 steps. At 128, a quarter
// turn, x is 128 + 0; y runs three times as fast, so it is at 384 and gives 68 - 8 = 60.
TEST_F(LogoScreen, PictureWobblesAroundTheCentre) {
    vornRender(screen); // dj 0: cos gives +8, sin 0
    EXPECT_EQ(pixel(screen, 136, 68), VORN);
    EXPECT_EQ(pixel(screen, 135, 68), BLACK);
    EXPECT_EQ(pixel(screen, 136, 67), BLACK);
    for (int i = 0; i < 128; i++)
        vornUpdate();
    vornRender(screen); // dj 128: cos 0, sin of 384 gives -8; the old place is erased
    EXPECT_EQ(pixel(screen, 128, 60), VORN);
    EXPECT_EQ(pixel(screen, 127, 60), BLACK);
    EXPECT_EQ(pixel(screen, 128 + 64, 60 + 64), BLACK);
}

TEST_F(LogoScreen, LogoSlidesToRestAndOnlyThenTakesStartOrJump) {
    for (int frame = 1; frame <= 150; frame++) {
        // Set before each update, so all 150 see a key.
        lastKeyTyped = CTRL_START;
        ASSERT_EQ(vornUpdate(), 0) << "input is ignored while the logo slides, frame " << frame;
        vornRender(screen);
    }
    EXPECT_EQ(pixel(screen, 60, 179), LOGO); // rests at (320 - 200) / 2, bottom on row 179
    EXPECT_EQ(pixel(screen, 59, 179), BLACK);
    EXPECT_EQ(pixel(screen, 260, 179), BLACK);
    EXPECT_EQ(pixel(screen, 60, 180), BLACK);
    EXPECT_EQ(pixel(screen, 60, 160), LOGO);

    lastKeyTyped = 0;
    EXPECT_EQ(vornUpdate(), 0) << "without a jingle only a key ends the screen";
    lastKeyTyped = CTRL_UP;
    EXPECT_EQ(vornUpdate(), 0);
    lastKeyTyped = CTRL_JUMP;
    EXPECT_EQ(vornUpdate(), 1);
    lastKeyTyped = CTRL_START;
    EXPECT_EQ(vornUpdate(), 1);
}

} // namespace
