/*
 * Feeds argument lists to parseCommandLine and checks the Options that come out, the warnings on
 * standard error and the refusals. Most tests go through the parse helper, which supplies the
 * program name and expects success unless told otherwise. The larger ones walk a table with one
 * command line per row and add its arguments to the failure message, so a failing row can be
 * found. Refused command lines call the parser directly, because they also look at the problem
 * text.
 */
#include "app/cmdline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes the list by value so it can put a program name in front, as a real argv has one. A wrong
// result is recorded with EXPECT_EQ and the options are still returned, so the caller's own checks
// run too. The arguments are string literals, so pointers to them outlive the list.
Options parse(std::vector<const char *> args, bool expectOk = true) {
    args.insert(args.begin(), "quobb3");
    Options options;
    const char *problem = nullptr;
    EXPECT_EQ(parseCommandLine(int(args.size()), const_cast<char **>(args.data()), options, &problem),
              expectOk);
    return options;
}

struct Expected {
    std::vector<const char *> args;
    bool fullscreen, zoomed, stageTest;
    int bits, aa2, s2x;
};

// Order decides: "-aa -x2" ends with aa2 at 0, "-x2 -aa" with aa2 at 1. In the same way -t drops
// the full screen, filter and 24 bits chosen before it, while "-t -fs" keeps both the stage test
// and the full screen.
TEST(CommandLine, LaterOptionsWinAndStageTestClearsOnlyWhatCameBefore) {
    const Expected cases[] = {
        {{}, false, false, false, 16, 0, 0},
        {{"-fs"}, true, true, false, 16, 0, 0},
        {{"-aa", "-x2"}, false, true, false, 16, 0, 0},
        {{"-x2", "-aa"}, false, true, false, 16, 1, 0},
        {{"-s2x", "-w"}, false, false, false, 16, 0, 1}, // s2x stays, without effect
        {{"-aa", "-w"}, false, false, false, 16, 0, 0},
        {{"-aa", "-s2x"}, false, true, false, 16, 0, 1},
        {{"-fs", "-aa"}, true, true, false, 16, 1, 0},
        {{"-b24"}, false, false, false, 24, 0, 0},
        {{"-b24", "-b16"}, false, false, false, 16, 0, 0},
        {{"-fs", "-s2x", "-b24", "-t"}, false, false, true, 16, 0, 0},
        {{"-t", "-fs"}, true, true, true, 16, 0, 0},
        {{"-fs2", "aa", "-X2", "--w"}, false, false, false, 16, 0, 0}, // no prefixes, no case folding
    };
    for (const Expected &e : cases) {
        std::string line;
        for (const char *a : e.args)
            line += std::string(a) + " ";
        const Options o = parse(e.args);
        EXPECT_EQ(o.fullscreen, e.fullscreen) << line;
        EXPECT_EQ(o.zoomed(), e.zoomed) << line;
        EXPECT_EQ(o.stageTest, e.stageTest) << line;
        EXPECT_EQ(o.bitsPerPixel, e.bits) << line;
        EXPECT_EQ(o.aa2, e.aa2) << line;
        EXPECT_EQ(o.s2x, e.s2x) << line;
        EXPECT_FALSE(o.help) << line;
    }
}

// Several rows hold arguments that would fail or warn by themselves, such as "-dumpevery 0" or a
// -play with no file name, to show that help and version are looked for first. Where both are
// asked for, only help is set.
TEST(CommandLine, HelpAnywhereWinsOverEverythingThenTheVersion) {
    struct Case {
        std::vector<const char *> args;
        bool help, version;
    };
    const Case cases[] = {
        {{"-h"}, true, false},
        {{"--help"}, true, false},
        {{"bogus", "-fs", "-h", "-b24"}, true, false},
        {{"-dumpframes", "oops", "-h"}, true, false},
        {{"-play", "-h"}, true, false},
        {{"--version", "--help"}, true, false},
        {{"--version"}, false, true},
        {{"-dumpevery", "0", "--version"}, false, true},
        {{"-version", "--Version", "-help"}, false, false}, // exact words only
    };
    for (const Case &c : cases) {
        // The capture starts before parsing and ends before the checks, because Google Test allows
        // only one capture of a stream at a time and the next row starts its own.
        testing::internal::CaptureStderr();
        const Options o = parse(c.args);
        const std::string warnings = testing::internal::GetCapturedStderr();
        EXPECT_EQ(o.help, c.help) << c.args.back();
        EXPECT_EQ(o.version, c.version) << c.args.back();
        // Help and version stop before any other argument is read, so nothing is warned of.
        if (c.help || c.version) {
            EXPECT_EQ(warnings, "") << c.args.back();
        }
    }
}

TEST(CommandLine, EachUnknownArgumentIsNamedOnceOnStandardErrorAndIgnored) {
    testing::internal::CaptureStderr();
    const Options o = parse({"-s3x", "-fs", "-play", "in.txt", "fs", "-s2x"});
    // The whole output is compared, so a repeated, missing or extra message fails as well as a
    // wrong one. The known options around the unknown ones must still take effect.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ignoring unknown option: -s3x\nignoring unknown option: fs\n"); // not the value in.txt
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.s2x, 1);
    EXPECT_STREQ(o.playFile, "in.txt");
}

// -x3 and -x4 choose the factor and keep the filter, before or after it; -fit (factor 0)
// asks for the largest that fits the desktop; -x2 and -t go back to 2.
TEST(CommandLine, TheFactorAndTheFilterAreChosenApart) {
    // The factor is 2 even when nothing is zoomed, as the last row shows. Since -w only switches
    // the zoom off, "-fit -w" keeps factor 0, whereas "-x4 -t" is back at 2.
    const struct {
        std::vector<const char *> args;
        bool fullscreen, zoomed;
        int factor, aa2, s2x;
    } cases[] = {
        {{"-x3"}, false, true, 3, 0, 0},
        {{"-x4", "-s2x"}, false, true, 4, 0, 1},
        {{"-s2x", "-x4"}, false, true, 4, 0, 1},
        {{"-aa", "-x3"}, false, true, 3, 1, 0},
        {{"-x3", "-x2"}, false, true, 2, 0, 0},
        {{"-x4", "-x3"}, false, true, 3, 0, 0},
        {{"-fit"}, false, true, 0, 0, 0},
        {{"-s2x", "-fit"}, false, true, 0, 0, 1},
        {{"-fit", "-x4"}, false, true, 4, 0, 0},
        {{"-fit", "-fs"}, true, true, 0, 0, 0},
        {{"-x3", "-fs"}, true, true, 3, 0, 0},
        {{"-fit", "-w"}, false, false, 0, 0, 0},
        {{"-x4", "-t"}, false, false, 2, 0, 0},
        {{"-fs"}, true, true, 2, 0, 0},
        {{"-x5", "-X3", "-fit2"}, false, false, 2, 0, 0},
    };
    for (const auto &c : cases) {
        const Options o = parse(c.args);
        // Names only the first two arguments of a row, run together, and needs at least one.
        const std::string line = c.args.front() + std::string(c.args.size() > 1 ? c.args[1] : "");
        EXPECT_EQ(o.fullscreen, c.fullscreen) << line;
        EXPECT_EQ(o.zoomed(), c.zoomed) << line;
        EXPECT_EQ(o.factor, c.factor) << line;
        EXPECT_EQ(o.aa2, c.aa2) << line;
        EXPECT_EQ(o.s2x, c.s2x) << line;
    }
}

TEST(CommandLine, AutomationOptionsTakeTheirValues) {
    const Options o = parse({"-play", "in.txt", "-record", "out.txt", "-trace", "t.log", "-dump", "frames",
                             "-dumpframes", "30,10,20", "-fast", "-nosound"});
    EXPECT_STREQ(o.playFile, "in.txt");
    EXPECT_STREQ(o.recordFile, "out.txt");
    EXPECT_STREQ(o.traceFile, "t.log");
    EXPECT_STREQ(o.dumpDir, "frames");
    // The frame numbers come back in rising order, whatever order they were given in.
    EXPECT_EQ(o.dumpFrames.frames, (std::vector<uint32_t>{10, 20, 30}));
    EXPECT_TRUE(o.fast);
    EXPECT_TRUE(o.nosound);
    EXPECT_EQ(parse({"-dumpevery", "60"}).dumpFrames.every, 60);
    // The largest 32-bit int is still accepted; the next number up is among the refused values
    // below.
    EXPECT_EQ(parse({"-dumpevery", "2147483647"}).dumpFrames.every, 2147483647);
}

TEST(CommandLine, AnOptionWithoutItsValueIsRefused) {
    // The first row spells out its type so that the others can be plain braces. Between them they
    // cover a missing value, a gap in a list, zero, negative numbers, numbers too large for an int
    // and trailing letters.
    for (std::vector<const char *> args : {std::vector<const char *>{"-play"},
                                           {"-fs", "-record"},
                                           {"-dump"},
                                           {"-dumpframes", "1,,2"},
                                           {"-dumpframes", "-3"},
                                           {"-dumpevery", "0"},
                                           {"-dumpevery", "-5"},
                                           {"-dumpevery", "99999999999"},
                                           {"-dumpevery", "-99999999999"},
                                           {"-dumpevery", "2147483648"},
                                           {"-dumpevery", "12x"},
                                           {"-dumpevery", ""}}) {
        args.insert(args.begin(), "quobb3");
        // Options and problem are new for each row, so a message left by one refusal cannot pass
        // for the next one's.
        Options o;
        const char *problem = nullptr;
        EXPECT_FALSE(parseCommandLine(int(args.size()), const_cast<char **>(args.data()), o, &problem))
            << args[1];
        EXPECT_NE(problem, nullptr);
    }
}

} // namespace
