/*
 * Checks the default control assignments and the steps of the hardware volume. Both live in
 * globals, so each test first sets the ones it looks at.
 */
#include "input/controls.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Controls, ResetRestoresEveryAssignment) {
    int *all[] = {&JUMP_BUTTON,       &PAUSE_BUTTON,    &START_BUTTON, &SELECT_BUTTON,  &UP_BUTTON,
                  &DOWN_BUTTON,       &LEFT_BUTTON,     &RIGHT_BUTTON, &UP_LEFT_BUTTON, &DOWN_LEFT_BUTTON,
                  &DOWN_RIGHT_BUTTON, &UP_RIGHT_BUTTON, &JUMP_KEY,     &PAUSE_KEY,      &START_KEY,
                  &SELECT_KEY,        &UP_KEY,          &DOWN_KEY,     &LEFT_KEY,       &RIGHT_KEY};
    // 99 is none of the defaults, so a control that the reset forgets stands out.
    for (int *control : all)
        *control = 99;
    resetDefaultControls();
    // Same order as the pointers above: twelve buttons, then eight keys, with -1 for a jump key
    // that is not assigned.
    int expected[] = {12, 15, 8, 9, 0, 4, 2, 6, 1, 3, 5, 7, -1, 9, 13, 100, 273, 274, 276, 275};
    for (int i = 0; i < 20; i++)
        EXPECT_EQ(*all[i], expected[i]) << "control " << i;
}

struct VolumeStep {
    int from;
    int direction;
    int to;
};

class HardwareVolume : public testing::TestWithParam<VolumeStep> {};

TEST_P(HardwareVolume, StepsFinerAtTheBottomAndStaysInRange) {
    _gph_volume = GetParam().from;
    testing::internal::CaptureStdout();
    GPH_AdjustVolume(GetParam().direction);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "GPH Volume Change: " + std::to_string(GetParam().to) + "\n");
    EXPECT_EQ(_gph_volume, GetParam().to);
}

// Steps are 1 up to a volume of 10 and 2 above it: 10 goes up to 11, but 11 goes down to 9. 99 + 2
// is cut to 100. Direction 3 changes nothing, while 256 more than GPH_VOLUME_UP still counts as
// up, so 50 becomes 52.
INSTANTIATE_TEST_SUITE_P(Controls, HardwareVolume,
                         testing::Values(VolumeStep{10, GPH_VOLUME_UP, 11},
                                         VolumeStep{11, GPH_VOLUME_DOWN, 9},
                                         VolumeStep{99, GPH_VOLUME_UP, 100},
                                         VolumeStep{100, GPH_VOLUME_UP, 100},
                                         VolumeStep{1, GPH_VOLUME_DOWN, 0}, VolumeStep{0, GPH_VOLUME_DOWN, 0},
                                         VolumeStep{50, GPH_VOLUME_APPLY, 50}, VolumeStep{50, 3, 50},
                                         VolumeStep{50, 256 + GPH_VOLUME_UP, 52}));

} // namespace
