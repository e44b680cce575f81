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
    int factor = 2;       // the enlargement when zoomed; 0: the largest that fits the desktop
    bool help = false;    // "-h" or "--help" was given: print the help and stop
    bool version = false; // "--version" was given: print the version line and stop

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

// One line: the program and the version it was built as ("quobb3 1.0.0").
extern const char *const versionLine;

// Reads the arguments in order, a later one overriding an earlier one; an unknown one is
// ignored after one line on standard error saying so. "-h" or "--help" anywhere only sets help;
// else "--version" anywhere only sets version. false, naming the option, when an option
// lacks its value or the value is unusable.
bool parseCommandLine(int argc, char **argv, Options &options, const char **problem);
