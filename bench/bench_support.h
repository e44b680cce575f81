#pragma once

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <vector>

// Timing helpers shared by the benchmarks: each filter is reported beside a memcpy of
// the same output, measured in the same run.

// This thread's CPU time: the machine is shared, and time spent waiting for a core is
// not the filter's.
inline double secondsNow() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The median time of `job` over `runs` runs, in seconds.
template <typename Job> double medianTime(Job job, int runs = 101) {
    std::vector<double> times;
    for (int i = 0; i < runs; i++) {
        const double start = secondsNow();
        job();
        times.push_back(secondsNow() - start);
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[size_t(runs / 2)];
}

inline SDL_Surface *surfaceOf(int w, int h, int bits) {
    return bits == 16 ? SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xF800, 0x07E0, 0x001F, 0)
                      : SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, bits, 0xFF0000, 0x00FF00, 0x0000FF, 0);
}
