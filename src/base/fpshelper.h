#pragma once

#include <cstdint>

// The millisecond clock and the frame governor. Every paced loop calls initFPS()
// before its first frame and controlFPS() once at the end of every frame; a frame
// that starts with skipFrame set is computed but neither drawn nor presented.

extern int skipFrame;          // 1: compute the coming frame without drawing it
extern int framesSkipped;      // frames marked for skipping in a row, 0..2
extern int cntFrames;          // position of the frame in its group of three
extern int fpsSum;             // ms used by the running frame, with excess carried over
extern uint32_t fpsCurTick;    // clock at the end of the previous controlFPS
extern uint32_t fpsGrpTick;    // clock at the end of the previous group of three frames
extern uint32_t fpsFrameCount; // frames ended since start: the frame number of -dump

// The clock behind gp2x_timer_*: `read` gives wrapping milliseconds, `waitFor`
// returns once `read` has advanced `ms` past `start` (modular difference).
struct TimerClock {
    uint32_t (*read)();
    void (*waitFor)(uint32_t start, uint32_t ms);
};

// Swaps the clock (tests inject a fake one); nullptr restores the monotonic clock.
void gp2x_timer_use(const TimerClock *clock);
// With fast timing nothing waits and every frame is drawn (replays, benchmarks).
void gp2x_timer_fast(bool fast);

void gp2x_timer_init();
uint32_t gp2x_timer_read();
void gp2x_timer_delay(uint32_t ms);
void gp2x_timer_close();

void initFPS();
void controlFPS();
