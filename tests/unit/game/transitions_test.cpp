#include "game/transitions.h"

#include "../gfx/scene_fixture.h"
#include "../support/scratch_dir.h"
#include "base/fpshelper.h"
#include "game/run.h"
#include "game/savegame.h"
#include "input/inputsource.h"

namespace {

// The stage-complete sequence run to its end, headless, with nothing pressed. It presents
// its frames, so the back buffer is the dummy display's.
class StageComplete : public SceneTest {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SceneTest::SetUp();
        SDL_FreeSurface(screen);
        screen = SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE);
        ASSERT_NE(screen, nullptr) << SDL_GetError();
        gfxInitColors();
        gfxPrepareBlackScreen();
        gp2x_timer_fast(true);
        inputScript("- x400\n");
        loop = GameLoop{};
        loop.figure = figure;
    }
    void TearDown() override {
        gp2x_timer_fast(false);
        SceneTest::TearDown();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    ScratchDir dir;
    GameLoop loop{};
};

TEST_F(StageComplete, TimeAndLifeBonusesWithOneExtraLifeForANewHundred) {
    struct Case {
        int score, seconds, lives; // at the exit
        int endScore, endLives;    // after the sequence
    };
    const Case cases[] = {
        {1490, 45, 3, 1538, 4},   // 1535 passes 1500: one life
        {1400, 30, 5, 1435, 5},   // no new hundred
        {1390, 5, 5, 1400, 6},    // the life bonus alone reaches it
        {1350, 149, 2, 1501, 3},  // two hundreds passed, still one life
        {9999, 45, 3, 9999, 3},   // a full score takes nothing
        {9890, 145, 3, 9999, 4},  // capped at 9999, the hundred still counts
        {9990, 5, 3, 9998, 3},    // no hundred left to reach
        {1490, 45, 99, 1634, 99}, // lives are full
    };
    for (const Case &c : cases) {
        level = 3;
        score = c.score;
        lives = c.lives;
        timeLeft = c.seconds * 60 + 59; // the part-second is dropped
        inputScript("- x400\n");
        stageComplete(&loop);
        EXPECT_EQ(score, c.endScore) << "from " << c.score;
        EXPECT_EQ(lives, c.endLives) << "from " << c.score;
        EXPECT_EQ(level, 4);
    }
}

TEST_F(StageComplete, SavesTheStageJustCompletedAndStartsTheNextFromItsOwnStart) {
    for (int stage = 1; stage <= 9; stage++) {
        level = stage;
        startx = 200;
        startf = 1; // a checkpoint of the stage just left
        inputScript("- x400\n");
        stageComplete(&loop);
        EXPECT_EQ(level, stage + 1);
        EXPECT_EQ(saved, stage);
        EXPECT_EQ(loadGame(), stage) << "the file records the stage completed";
        EXPECT_EQ(startf, 0);
        EXPECT_EQ(startx, 16);
        EXPECT_EQ(loop.newMusic, 1);
        EXPECT_EQ(loop.figure.alive, 1);
    }
}

} // namespace
