// The pause menu's suicide, heard through the mixer: the channels playing "aj" right after
// the choice tell how often it was started in that frame.

#include "game/run.h"

#include "../support/scratch_dir.h"
#include "audio/sound.h"
#include "data/winzda.h"
#include "game/gamestate.h"
#include "input/keyhelper.h"
#include "world/anims.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int PAUSE_SUICIDE = 1;

class PauseMenu : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new ScratchDir;
        std::filesystem::create_directory_symlink(std::filesystem::path(QUOBB_BUILD) / "data", "data");
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        openArchives();
        openAudio();
        loadSFX();
        const int channel = playSFX(SFX_AJ);
        aj_ = Mix_GetChunk(channel);
        Mix_HaltChannel(-1);
    }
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
        int count = 0;
        for (int channel = Mix_AllocateChannels(-1) - 1; channel >= 0; channel--)
            if (Mix_Playing(channel) && Mix_GetChunk(channel) == aj_) count++;
        return count;
    }

    static inline ScratchDir *dir_;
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
        {0, "SUICIDE", 14, 2},
        {1, "DROWNED", 16, 1}, // the death already under way stays as it is
    };
    for (const Case &c : cases) {
        clearAnims();
        Figure figure{};
        figure.alive = 1;
        figure.x = 48;
        figure.y = 160;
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

} // namespace
