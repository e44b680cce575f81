// The pause menu's suicide, heard through the mixer: the channels playing "aj" right after
// the choice tell how often it was started in that frame.

#include "game/run.h"

#include "../support/scratch_dir.h"
#include "../world/fixture.h"
#include "../world/play.h"
#include "audio/sound.h"
#include "base/gamestate.h"
#include "data/winzda.h"
#include "input/keyhelper.h"
#include "world/anims.h"
#include "world/map.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

namespace {

constexpr int PAUSE_SUICIDE = 1;

class PauseMenu : public testing::Test {
  protected:
    // Runs once per suite, not per test, so all its tests share one loaded set of effects. The
    // link to the built data has to exist before openArchives, and the archives have to be open
    // before loadSFX can read from them.
    static void SetUpTestSuite() {
        dir_ = new ScratchDir;
        std::filesystem::create_directory_symlink(std::filesystem::path(QUOBB_BUILD) / "data", "data");
        // SDL reads this variable when its audio starts, so it is set before openAudio. The final
        // 0 leaves a driver already chosen in the environment in force.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        openArchives();
        openAudio();
        loadSFX();
        // Playing the effect once reveals its chunk: Mix_GetChunk gives the chunk last put on a
        // channel, and that pointer is what ajPlaying compares with later.
        const int channel = playSFX(SFX_AJ);
        aj_ = Mix_GetChunk(channel);
        Mix_HaltChannel(-1);
    }
    // Undoes the set-up backwards: the effects are freed while the mixer is still open, and the
    // folder object goes last, after the archives reached through its link are closed.
    static void TearDownTestSuite() {
        Mix_HaltChannel(-1);
        for (int id = 0; id < NUM_SFX; id++)
            freeSFX(id);
        closeAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        closeArchives();
        delete dir_;
    }
    void TearDown() override { Mix_HaltChannel(-1); }

    // Channels playing "aj" now; an effect lasts far longer than a test takes.
    static int ajPlaying() {
        // Mix_AllocateChannels(-1) only asks for the number of channels. Mix_GetChunk still names
        // the old chunk on a channel that has finished, so Mix_Playing must be checked as well.
        int count = 0;
        for (int channel = Mix_AllocateChannels(-1) - 1; channel >= 0; channel--)
            if (Mix_Playing(channel) && Mix_GetChunk(channel) == aj_) count++;
        return count;
    }

    static inline ScratchDir *dir_;
    // Borrowed from the loaded effects, and valid only until the tear-down frees them.
    static inline Mix_Chunk *aj_;
};

TEST_F(PauseMenu, SuicideStartsADeathAndAjTwiceButADyingFigureHearsAjOnce) {
    ASSERT_NE(aj_, nullptr);
    struct Case {
        int dying;
        const char *message; // after the choice
        int deathAnim, ajCount;
    };
    const Case cases[] = {
        {0, "SUICIDE", 14, 2}, {1, "DROWNED", 16, 1}, // the death already under way stays as it is
    };
    for (const Case &c : cases) {
        clearAnims();
        Figure figure{};
        figure.alive = 1;
        figure.x = 48;
        figure.y = 160;
        // Speed and idle count start away from zero so that the reset made by a new death shows; a
        // figure already dying must keep both values.
        figure.vy = -3;
        figure.idleCount = 7;
        figure.dying = c.dying;
        if (c.dying) figure.deathAnim = 16;
        setMessage(c.dying ? "DROWNED" : "");
        paused = 1;
        workflow = PAUSE_SUICIDE;
        lastKeyTyped = CTRL_JUMP;

        pauseMenu(&figure);

        SCOPED_TRACE(c.dying ? "already dying" : "alive");
        EXPECT_EQ(ajPlaying(), c.ajCount);
        // With -1 Mix_Playing counts the busy channels, so a total equal to the "aj" count rules
        // out any other sound.
        EXPECT_EQ(Mix_Playing(-1), c.ajCount) << "no other effect";
        EXPECT_EQ(figure.dying, 1);
        EXPECT_EQ(figure.deathAnim, c.deathAnim);
        EXPECT_EQ(figure.vy, c.dying ? -3 : 0);
        EXPECT_EQ(figure.idleCount, c.dying ? 7 : 0);
        EXPECT_STREQ(messageString, c.message);
        EXPECT_EQ(paused, 0);
        EXPECT_EQ(workflow, 0);
        Mix_HaltChannel(-1);
    }
}

// Air and the splash, through the frame's world update: a figure at the bottom of a pool
// whose water comes and goes.
using Breathing = PauseMenu;

// The alias gives these tests a suite of their own, so the shared set-up and tear-down run again
// for them.
TEST_F(Breathing, AirRefillsTwoAFrameUpToFullAndTheSplashIsHeardOncePerDive) {
    const int channel = playSFX(SFX_SPLASH);
    Mix_Chunk *splash = Mix_GetChunk(channel);
    Mix_HaltChannel(-1);
    const auto splashes = [splash] {
        int count = 0;
        for (int c = Mix_AllocateChannels(-1) - 1; c >= 0; c--)
            if (Mix_Playing(c) && Mix_GetChunk(c) == splash) count++;
        return count;
    };
    const auto water = [](bool on) {
        for (int row = 8; row <= 10; row++)
            for (int column = 0; column < 3; column++)
                setBlock(column, row, on ? 85 : 0);
    };
    resetActors();
    usePicture({"~~~", "~~~", "~~~", "XXX"});
    GameLoop loop{};
    loop.figure = figureAt(16, 160);
    left = right = jump = crawl = 0;
    timeLeft = TIME_FULL;

    airLeft = 100;
    for (int frame = 0; frame < 10; frame++)
        updateWorld(&loop);
    EXPECT_EQ(airLeft, 90);
    EXPECT_EQ(splashes(), 1) << "one dive, one splash";

    water(false);
    // Five frames out of the water at two a frame bring 90 back to 100.
    for (int frame = 0; frame < 5; frame++)
        updateWorld(&loop);
    EXPECT_EQ(airLeft, 100);
    // One frame from each value near the top: 618 still gains two, while 619 stays, since two more
    // would pass 620.
    for (const auto &[before, after] : {std::pair{617, 619}, {618, 620}, {619, 619}, {620, 620}}) {
        airLeft = before;
        updateWorld(&loop);
        EXPECT_EQ(airLeft, after) << "from " << before;
    }

    water(true); // a second dive
    updateWorld(&loop);
    EXPECT_EQ(airLeft, 619);
    // The first splash is still sounding, so the second dive brings the count to two.
    EXPECT_EQ(splashes(), 2);
    Mix_HaltChannel(-1);
    clearStageWorld();
}

} // namespace
