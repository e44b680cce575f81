#include "audio/volume.h"
#include "game/options.h"
#include "input/controls.h"
#include "input/inputsource.h"
#include "input/keyhelper.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Options, VolumeStepsOfFiveWithinTheLimits) {
    struct Case {
        int percent, dir, expected;
    };
    // Values off the grid are cut to the limits: 97 goes up to 100 and 4 goes down to 0.
    const Case cases[] = {{100, 1, 100}, {95, 1, 100}, {97, 1, 100}, {100, -1, 95}, {15, -1, 10},
                          {5, -1, 0},    {4, -1, 0},   {0, -1, 0},   {0, 1, 5}};
    for (const Case &c : cases)
        EXPECT_EQ(stepVolume(c.percent, c.dir), c.expected) << c.percent << " " << c.dir;
}

// Runs the options for frames with the given controls held.
void hold(int controls, int frames) {
    for (int i = 0; i < frames; i++) {
        lastKey = controls;
        lastKeyTyped = 0;
        optionsInput();
    }
}

TEST(Options, HeldDownMovesTheCursorEveryElevenFramesAndWraps) {
    openOptions();
    std::vector<int> seen{cfgIndex};
    // The first frame moves at once and each eleventh after it moves again, so 77 frames give
    // seven moves over six entries.
    for (int i = 0; i < 7 * 11; i++) {
        hold(CTRL_DOWN, 1);
        if (cfgIndex != seen.back()) seen.push_back(cfgIndex);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1}));
    // Eleven idle frames let the repeat delay run out, so the next press acts in its first frame.
    hold(0, 11);
    hold(CTRL_UP, 1);
    EXPECT_EQ(cfgIndex, 0);
    hold(0, 11);
    hold(CTRL_UP, 1);
    EXPECT_EQ(cfgIndex, OPTION_BACK);
}

TEST(Options, VolumesFollowLeftAndRightOnTheirEntries) {
    openOptions();
    _mus_volume_100_ = 100;
    _sfx_volume_100_ = 15;
    cfgIndex = OPTION_MUSIC;
    hold(CTRL_RIGHT, 11);
    EXPECT_EQ(_mus_volume_100_, 100);
    EXPECT_EQ(cfgChanged, 1); // a step at the limit still counts as a change
    hold(0, 11);
    hold(CTRL_LEFT, 1);
    EXPECT_EQ(_mus_volume_100_, 95);
    // 95 * 128 / 100 is 121.6, with the fraction dropped.
    EXPECT_EQ(_mus_volume_, 121);

    cfgIndex = OPTION_SFX;
    hold(0, 11);
    // Four steps from 15 give 10, 5, 0 and 0 again.
    hold(CTRL_LEFT, 4 * 11);
    EXPECT_EQ(_sfx_volume_100_, 0);
    EXPECT_EQ(_sfx_volume_, 0);

    cfgIndex = OPTION_RESET; // arrows off the volumes change nothing
    hold(0, 11);
    hold(CTRL_LEFT | CTRL_RIGHT, 22);
    EXPECT_EQ(_sfx_volume_100_, 0);
    EXPECT_EQ(_mus_volume_100_, 95);
}

TEST(Options, ThePadCaptureNeedsAPad) {
    resetDefaultControls();
    inputScript("- x5\n");
    openOptions();
    cfgIndex = OPTION_PAD;
    lastKey = 0;
    lastKeyTyped = CTRL_JUMP;
    optionsInput();
    EXPECT_EQ(cfgStatus, 0);
    EXPECT_EQ(START_BUTTON, 8);
    inputScript("");
}

// A capture left unfinished, in any way, puts every key and button back as they were, also
// those of the other capture and those it has already taken.
TEST(Options, ACaptureLeftUnfinishedRestoresEveryAssignment) {
    const struct {
        const char *what;
        int entry;
        bool escape; // else the window closed (or the screen was left)
    } cases[] = {{"keys, closed", OPTION_KEYS, false},
                 {"keys, Escape", OPTION_KEYS, true},
                 {"pad, closed", OPTION_PAD, false},
                 {"pad, Escape", OPTION_PAD, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        resetDefaultControls();
        PAUSE_KEY = 'p';
        JUMP_BUTTON = 3;
        const Assignments before = saveAssignments();
        inputScript("pad\n- x50\n");
        openOptions();
        cfgIndex = c.entry;
        lastKey = 0;
        lastKeyTyped = CTRL_JUMP;
        optionsInput();
        ASSERT_EQ(cfgStatus, 1);
        EXPECT_EQ(c.entry == OPTION_PAD ? START_BUTTON : START_KEY, -1);
        // One step taken: Return as the start key, or button 7 as the start button.
        cfgCount = 0;
        lastKeySym = 13;
        lastJButton = 7;
        captureStep();
        EXPECT_EQ(cfgStep, 1);
        EXPECT_EQ(c.entry == OPTION_PAD ? START_BUTTON : START_KEY, c.entry == OPTION_PAD ? 7 : 13);
        if (c.escape) {
            cfgCount = 0;
            lastKeySym = ESCAPE_KEY;
            lastJButton = -1;
            captureStep();
        } else {
            abandonCapture();
        }
        EXPECT_EQ(cfgStatus, 0);
        const Assignments after = saveAssignments();
        for (int i = 0; i < CONTROL_COUNT; i++) {
            EXPECT_EQ(after.keys[i], before.keys[i]) << controlTable()[i].name;
            EXPECT_EQ(after.buttons[i], before.buttons[i]) << controlTable()[i].name;
        }
    }
    inputScript("");
}

} // namespace
