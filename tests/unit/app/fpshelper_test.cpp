#include "base/fpshelper.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A clock that only moves when the test or a wait moves it.
uint32_t fakeNow = 0;
uint32_t fakeRead() {
    return fakeNow;
}
void fakeWaitFor(uint32_t start, uint32_t ms) {
    if (fakeNow - start < ms) fakeNow = start + ms;
}
const TimerClock fakeClock{fakeRead, fakeWaitFor};

class FrameGovernor : public testing::Test {
  protected:
    void SetUp() override {
        gp2x_timer_use(&fakeClock);
        gp2x_timer_fast(false);
    }
    void TearDown() override { gp2x_timer_use(nullptr); }

    // Runs one frame of `work` ms; returns the clock when controlFPS returns.
    uint32_t frame(uint32_t work) {
        fakeNow += work;
        controlFPS();
        return fakeNow;
    }
};

TEST_F(FrameGovernor, ShortFramesEndSeventeenSeventeenSixteenApart) {
    fakeNow = 1000;
    initFPS();
    std::vector<uint32_t> ends;
    for (int i = 0; i < 6; i++) {
        ends.push_back(frame(5) - 1000);
        EXPECT_EQ(skipFrame, 0);
    }
    EXPECT_EQ(ends, (std::vector<uint32_t>{17, 34, 50, 67, 84, 100}));
}

TEST_F(FrameGovernor, LateFramesSkipAtMostTwoInARow) {
    fakeNow = 0;
    initFPS();
    frame(40);
    EXPECT_EQ(skipFrame, 1);
    EXPECT_EQ(fpsSum, 23);
    EXPECT_EQ(fakeNow, 40u); // no waiting when behind
    frame(2);
    EXPECT_EQ(skipFrame, 1);
    EXPECT_EQ(fpsSum, 8);
    EXPECT_EQ(framesSkipped, 2);
    frame(100); // however late, the third is drawn and the debt forgotten
    EXPECT_EQ(skipFrame, 0);
    EXPECT_EQ(fpsSum, 0);
    EXPECT_EQ(framesSkipped, 0);
}

TEST_F(FrameGovernor, UsingExactlyTheBudgetNeitherWaitsNorSkips) {
    fakeNow = 0;
    initFPS();
    EXPECT_EQ(frame(17), 17u);
    EXPECT_EQ(skipFrame, 0);
    EXPECT_EQ(frame(17), 34u);
    EXPECT_EQ(frame(16), 50u); // the group's 50 ms, measured from initFPS
    EXPECT_EQ(skipFrame, 0);
}

TEST_F(FrameGovernor, ClockWrapCountsAsExactlyTheBudget) {
    fakeNow = 0xFFFFFFF0u;
    initFPS();
    fakeNow = 3; // wrapped past zero during the frame
    controlFPS();
    EXPECT_EQ(skipFrame, 0);
    EXPECT_EQ(fakeNow, 3u); // no wait of minutes
    // Pacing goes on normally after the wrap.
    EXPECT_EQ(frame(5), 20u);
    EXPECT_EQ(skipFrame, 0);
}

TEST_F(FrameGovernor, GroupFrameAcrossTheWrapIsNotSkipped) {
    fakeNow = 0xFFFFFFD0u;
    initFPS();
    frame(5);
    frame(5);
    EXPECT_EQ(frame(20), 0x6u); // the group's closing frame wraps: taken as its 50 ms
    EXPECT_EQ(skipFrame, 0);
}

TEST_F(FrameGovernor, DelayWaitsTheWholeTimeEvenAcrossTheWrap) {
    fakeNow = 0xFFFFFFFBu;
    gp2x_timer_delay(10);
    EXPECT_EQ(fakeNow, 5u);
    gp2x_timer_delay(0);
    EXPECT_EQ(fakeNow, 5u);
}

TEST_F(FrameGovernor, FastTimingNeverWaitsNorSkips) {
    gp2x_timer_fast(true);
    fakeNow = 0;
    initFPS();
    frame(40);
    EXPECT_EQ(skipFrame, 0);
    frame(0);
    gp2x_timer_delay(100);
    EXPECT_EQ(fakeNow, 40u);
    gp2x_timer_fast(false);
}

TEST(MonotonicClock, WaitsNeverEndEarly) {
    gp2x_timer_use(nullptr);
    for (uint32_t ms : {1u, 3u, 10u}) {
        const uint32_t start = gp2x_timer_read();
        gp2x_timer_delay(ms);
        EXPECT_GE(gp2x_timer_read() - start, ms);
    }
}

} // namespace
