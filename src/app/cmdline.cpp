/*
 * Turns the argument list into an Options record and holds the help and version texts that main
 * prints. parseCommandLine scans the arguments for help, then for the version, then from left to
 * right for the rest, where an option writes its fields over what earlier ones left. Options with
 * a value take the argument after them. A failed parse returns false with the option's name in
 * *problem, and fields set before the failure stay set.
 */
#include "app/cmdline.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

const char *const helpLines[8] = {
    "-w : window mode (not fullscreen)",
    "-fs : fullscreen (-x2 automatically added)",
    "-x2 : zoom with no antialiasing",
    "-s2x: zoom with Scale2X algorithm",
    "-aa : zoom with antialiasing",
    "-b16 : 16 bits video mode",
    "-b24 : 24 bits video mode (may be useful if fade in/fade out looks crappy)",
    "-h : help",
};

#ifndef QUOBB_VERSION
// Stands in when the build defines no version. It must be a string literal, since versionLine
// joins it by literal concatenation.
#define QUOBB_VERSION "unknown"
#endif

const char *const versionLine = "quobb3 " QUOBB_VERSION;

namespace {

// A whole positive decimal number that fits an int.
bool parseCount(const char *text, int &count) {
    // strtol would accept leading blanks and a sign, so the first character must be a digit; this
    // also refuses an empty text.
    if (*text < '0' || *text > '9') return false;
    char *end = nullptr;
    errno = 0;
    const long n = std::strtol(text, &end, 10);
    // Trailing characters, as in "12x", leave *end non-zero. The INT_MAX test matters where long
    // is wider than int: 4294967296 would otherwise be cut to 0.
    if (errno || *end || n < 1 || n > INT_MAX) return false;
    count = int(n);
    return true;
}

} // namespace

bool parseCommandLine(int argc, char **argv, Options &o, const char **problem) {
    *problem = nullptr;
    // Help, then the version, win wherever they stand, before anything else is looked at.
    for (int i = 1; i < argc; i++)
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) return o.help = true;
    for (int i = 1; i < argc; i++)
        if (std::strcmp(argv[i], "--version") == 0) return o.version = true;
    for (int i = 1; i < argc; i++) {
        const char *arg = argv[i];
        auto is = [arg](const char *option) { return std::strcmp(arg, option) == 0; };
        // The value of an option that takes one; a missing value is an error.
        auto value = [&]() -> const char * {
            if (i + 1 >= argc) {
                *problem = arg;
                return nullptr;
            }
            // Stepping i keeps the loop from reading the value as an option. Whatever follows is
            // taken, so "-play -w" names the file "-w".
            return argv[++i];
        };

        if (is("-fs")) {
            o.fullscreen = o.zoom = true;
        } else if (is("-w")) {
            o.fullscreen = o.zoom = false;
            o.aa2 = 0;
        } else if (is("-aa")) {
            o.zoom = true;
            o.aa2 = 1;
            o.s2x = 0;
        } else if (is("-s2x")) {
            o.zoom = true;
            o.aa2 = 0;
            o.s2x = 1;
        } else if (is("-x2")) {
            o.zoom = true;
            o.aa2 = o.s2x = 0;
            o.factor = 2;
        } else if (is("-x3") || is("-x4") || is("-fit")) { // the filter stays as chosen
            // With "-aa -x3" aa2 stays 1 and factor becomes 3, whereas "-aa -x2" clears aa2.
            o.zoom = true;
            o.factor = is("-x3") ? 3 : is("-x4") ? 4 : 0;
        } else if (is("-b16")) {
            o.bitsPerPixel = 16;
        } else if (is("-b24")) {
            o.bitsPerPixel = 24;
        } else if (is("-t")) {
            // Overwrites the display options given before it; those after it still apply, so "-t
            // -x3" is zoomed by 3.
            o.stageTest = true;
            o.fullscreen = o.zoom = false;
            o.bitsPerPixel = 16;
            o.aa2 = o.s2x = 0;
            o.factor = 2;
        } else if (is("-play")) {
            if (!(o.playFile = value())) return false;
        } else if (is("-record")) {
            if (!(o.recordFile = value())) return false;
        } else if (is("-trace")) {
            if (!(o.traceFile = value())) return false;
        } else if (is("-dump")) {
            if (!(o.dumpDir = value())) return false;
        } else if (is("-dumpframes")) {
            const char *list = value();
            if (!list || !parseFrameList(list, o.dumpFrames)) return *problem = arg, false;
        } else if (is("-dumpevery")) {
            const char *every = value();
            if (!every || !parseCount(every, o.dumpFrames.every)) return *problem = arg, false;
            // The interval replaces the frames listed by an earlier -dumpframes.
            o.dumpFrames.frames.clear();
        } else if (is("-fast")) {
            o.fast = true;
        } else if (is("-nosound")) {
            o.nosound = true;
        } else {
            // Still ignored, but a mistyped option should not pass unnoticed.
            std::fprintf(stderr, "ignoring unknown option: %s\n", arg);
        }
    }
    return true;
}
