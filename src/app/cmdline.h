#pragma once

#include "gfx/framedump.h"

// What the command line asks for. The player's options come first; the rest serve
// tests, replays and benchmarks and are not in the help text.
struct Options {
    bool fullscreen = false;
    bool zoom = false;
    bool stageTest = false;
    int bitsPerPixel = 16;
    int aa2 = 0;
    int s2x = 0;
    int factor = 2;    // the enlargement when zoomed; 0: the largest that fits the desktop
    bool help = false; // "-h" was given: print the help and stop

    const char *playFile = nullptr;
    const char *recordFile = nullptr;
    const char *traceFile = nullptr;
    const char *dumpDir = nullptr;
    FrameChoice dumpFrames;
    bool fast = false;
    bool nosound = false;

    // Whether the back buffer is shown enlarged.
    bool zoomed() const { return fullscreen || zoom; }
};

extern const char *const helpLines[8];

// Reads the arguments in order, a later one overriding an earlier one; unknown ones are
// ignored. "-h" anywhere only sets help. false, naming the option, when an option lacks
// its value or the value is unusable.
bool parseCommandLine(int argc, char **argv, Options &options, const char **problem);
