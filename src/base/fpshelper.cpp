#include "base/fpshelper.h"

#include <cstdio>
#include <ctime>

int skipFrame = 0;
int framesSkipped = 0;
int cntFrames = 0;
int fpsSum = 0;
uint32_t fpsCurTick = 0;
uint32_t fpsGrpTick = 0;
uint32_t fpsFrameCount = 0;

namespace {

constexpr int FRAME_BUDGET = 17; // ms of an ordinary frame
constexpr int GROUP_BUDGET = 50; // ms of a whole group of three frames
constexpr int MAX_SKIPPED = 2;   // the third late frame is always drawn

uint64_t monotonicNs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000000000u + uint64_t(now.tv_nsec);
}

uint64_t monotonicMs() {
    return monotonicNs() / 1000000u;
}

uint32_t monotonicRead() {
    return uint32_t(monotonicMs());
}

// How long before a deadline the sleep ends, the rest being spun. Sleeps here wake about
// 0.1 ms late at the median and 0.15 to 0.25 ms at the 90th percentile (the benchmark
// BM_SleepLateness measures it); a margin at that percentile meets nine deadlines in ten
// to the microsecond and spins about a tenth of a millisecond a frame.
constexpr uint64_t SPIN_MARGIN_NS = 200000;

// Sleeps until SPIN_MARGIN_NS before the deadline and spins the rest.
void monotonicWaitFor(uint32_t start, uint32_t ms) {
    const uint64_t now = monotonicMs();
    const uint32_t elapsed = uint32_t(now) - start;
    if (elapsed >= ms) return;
    const uint64_t targetMs = now + (ms - elapsed);
    const uint64_t wakeNs = targetMs * 1000000u - SPIN_MARGIN_NS;
    if (monotonicNs() < wakeNs) {
        timespec wake{time_t(wakeNs / 1000000000u), long(wakeNs % 1000000000u)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) != 0) {
        }
    }
    while (monotonicMs() < targetMs) {
    }
}

const TimerClock monotonicClock{monotonicRead, monotonicWaitFor};
const TimerClock *timerClock = &monotonicClock;
bool fastTiming = false;

} // namespace

void gp2x_timer_use(const TimerClock *clock) {
    timerClock = clock ? clock : &monotonicClock;
}

void gp2x_timer_fast(bool fast) {
    fastTiming = fast;
}

// The desktop clock needs no device: it is always open.
void gp2x_timer_init() {}

uint32_t gp2x_timer_read() {
    return timerClock->read();
}

void gp2x_timer_delay(uint32_t ms) {
    if (fastTiming) return;
    timerClock->waitFor(timerClock->read(), ms);
}

void gp2x_timer_close() {
    std::printf("GP2X: hardware timer closed\n");
    std::fflush(stdout);
}

void initFPS() {
    fpsCurTick = fpsGrpTick = gp2x_timer_read();
    skipFrame = framesSkipped = cntFrames = fpsSum = 0;
}

void controlFPS() {
    fpsFrameCount++;
    if (fastTiming) {
        skipFrame = 0;
        return;
    }
    uint32_t now = gp2x_timer_read();
    const uint32_t prev = fpsCurTick;
    fpsCurTick = now;

    // A clock that went backwards has wrapped: that frame counts as exactly its budget.
    int budget;
    if (cntFrames < 2) {
        budget = FRAME_BUDGET;
        if (now < prev) fpsCurTick = now = prev + FRAME_BUDGET;
        fpsSum += int(now - prev);
    } else {
        budget = GROUP_BUDGET;
        if (now < fpsGrpTick) fpsCurTick = now = fpsGrpTick + GROUP_BUDGET;
        fpsSum += int(now - fpsGrpTick);
    }

    if (fpsSum > budget && framesSkipped < MAX_SKIPPED) {
        fpsSum -= budget;
        skipFrame = 1;
        framesSkipped++;
    } else {
        const int remaining = budget - fpsSum;
        if (remaining > 0) timerClock->waitFor(fpsCurTick, uint32_t(remaining));
        framesSkipped = fpsSum = skipFrame = 0;
    }

    const uint32_t end = gp2x_timer_read();
    if (cntFrames == 2) {
        fpsGrpTick = end;
        cntFrames = 0;
    } else {
        cntFrames++;
    }
    fpsCurTick = end;
}
