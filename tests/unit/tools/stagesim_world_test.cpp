#include "common/simworld.h"

#include "input/keyhelper.h"
#include "world/stagetext.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A short busy stage: a crate to push, a crumbling floor, water to dive in, a masky, a
// platform and rings, so that every kind of state the world keeps is in use.
Stage busyStage() {
    const std::string text = "legend g 21\n"
                             "........................................\n"
                             "........................................\n"
                             "........................................\n"
                             "........................................\n"
                             "........................................\n"
                             "..................o.....................\n"
                             "............o...........................\n"
                             "..........%%%..........P.........o...Dd.\n"
                             ".@....H.................o.....M.....Ee..\n"
                             "ggggggggg.gg~~~~~ggggggg...ggggggggggggg\n"
                             "gggggggggggg~~~~~ggggggg...ggggggggggggg\n"
                             "gggggggggggggggggggggggggggggggggggggggg\n";
    std::string why;
    const std::optional<Stage> stage = parseStageText(text, &why);
    EXPECT_TRUE(stage) << why;
    return stage.value_or(Stage{std::vector<uint8_t>(STAGE_ROWS, 0)});
}

// Controls that keep the world busy: a long push of the crate, then runs, jumps, turns and
// pauses in a fixed pattern.
Controls controlsAt(int frame) {
    constexpr Controls pattern[] = {CTRL_RIGHT,
                                    CTRL_RIGHT | CTRL_JUMP,
                                    CTRL_RIGHT,
                                    0,
                                    CTRL_LEFT,
                                    CTRL_LEFT | CTRL_RIGHT, // the polling keeps which came first
                                    CTRL_JUMP,
                                    CTRL_RIGHT | CTRL_DOWN,
                                    CTRL_RIGHT | CTRL_JUMP};
    if (frame < 90) return CTRL_RIGHT;
    return pattern[(frame / 7) % std::size(pattern)];
}

// A search relies on a restored moment playing on exactly as it did the first time; a value
// of the world missing from the saved state makes the second run drift from the first at
// one moment or another.
TEST(StageSimWorld, RestoredMomentsPlayOnAsBefore) {
    constexpr int AHEAD = 40;
    SimWorld world;
    std::string why;
    ASSERT_TRUE(world.start(busyStage(), 1, &why)) << why;
    for (int moment = 0; moment < 400; moment += 11) {
        SCOPED_TRACE(moment);
        const SimState saved = world.save();
        std::vector<SimState> firstRun;
        for (int i = 0; i < AHEAD; i++) {
            world.frame(controlsAt(moment + i));
            firstRun.push_back(world.save());
        }
        world.restore(saved);
        ASSERT_EQ(world.save(), saved);
        for (int i = 0; i < AHEAD; i++) {
            world.frame(controlsAt(moment + i));
            const SimState again = world.save();
            ASSERT_EQ(again.loop.figure, firstRun[i].loop.figure) << "frame " << i;
            ASSERT_TRUE(again == firstRun[i]) << "frame " << i;
        }
        world.restore(saved);
        for (int i = 0; i < 11; i++)
            world.frame(controlsAt(moment + i));
    }
}

// Each start is a stage's first frame of play, whatever was held in the one before: a left
// still held would hide the right pressed now.
TEST(StageSimWorld, AStartForgetsTheControlsHeldBefore) {
    SimWorld world;
    std::string why;
    ASSERT_TRUE(world.start(busyStage(), 1, &why)) << why;
    for (int i = 0; i < 5; i++)
        world.frame(CTRL_LEFT);
    ASSERT_TRUE(world.start(busyStage(), 1, &why)) << why;
    const int x = world.figure().x;
    for (int i = 0; i < 8; i++)
        world.frame(CTRL_RIGHT);
    EXPECT_GT(world.figure().x, x);
}

} // namespace
