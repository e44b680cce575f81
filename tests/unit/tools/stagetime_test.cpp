/*
 * Checks how recorded control runs are rewritten and how far each change of controls can move
 * before the run fails. The helpers turn fixture text into a RunFile and a Stage, which a
 * Tolerance takes together. The tests record() a run first and go on to measure() or centre() only
 * if that succeeds. Measured outcomes are compared with full replays, the one-frame rule is tried
 * on made-up outcomes, and a centred run is recorded afresh to see that it holds.
 */
#include "common/runfile.h"
#include "common/tolerance.h"

#include "world/stagetext.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string fixture(const std::string &name) {
    std::ifstream in(std::string(QUOBB_FIXTURES) + "/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that failed to open is still caught after the read, because the stream's fail bit
    // stays set. The helper then goes on and returns an empty string.
    EXPECT_TRUE(in) << name;
    return text.str();
}

RunFile runOf(const std::string &text) {
    RunFile run;
    std::string why;
    EXPECT_TRUE(parseRun("run.input", text, &run, &why)) << why;
    return run;
}

Stage stageOf(const std::string &name) {
    std::string why;
    std::optional<Stage> stage = parseStageText(fixture("stages/" + name + ".txt"), &why);
    EXPECT_TRUE(stage) << why;
    // ASSERT cannot be used in a function that returns a value, so after a failed parse the caller
    // gets a stage of STAGE_ROWS zero bytes instead of reading an empty optional.
    return stage.value_or(Stage{std::vector<uint8_t>(STAGE_ROWS, 0)});
}

// Frames 0-4 right, 5 jump, 6-8 right (over two lines), 9-10 nothing: boundaries at 5, 6, 9.
const std::string SHORT_RUN = "# approach\nright x5\njump x1\nright x2\nright x1\n- x2\n";

TEST(StageTimeRun, MovedBoundariesRewriteOnlyTheLinesTheyTouch) {
    const RunFile run = runOf(SHORT_RUN);
    const std::vector<int> b = boundaryFrames(run.frames());
    ASSERT_EQ(b, (std::vector<int>{5, 6, 9}));
    const int total = 11;
    // A stretch takes up a moved start in its first line and a moved end in its last. With
    // boundary 6 moved to 4, "right x2" grows to x4; with 9 moved to 7, the "right x1" line
    // vanishes and "right x2" drops to a bare "right". A line left with no frames is dropped.
    struct Case {
        const char *what;
        std::vector<int> positions;
        const char *text;
    } cases[] = {
        {"the jump a frame late: the stretch after it shrinks to nothing", shiftedOne(b, 0, 1, total),
         "# approach\nright x6\nright x2\nright x1\n- x2\n"},
        {"the jump two frames early", shiftedOne(b, 0, -2, total),
         "# approach\nright x3\njump x3\nright x2\nright x1\n- x2\n"},
        {"letting go early spans two lines of the same controls", shiftedOne(b, 2, -2, total),
         "# approach\nright x5\njump x1\nright\n- x4\n"},
        {"the end of the jump moved before its start pushes the start along", shiftedOne(b, 1, -2, total),
         "# approach\nright x4\nright x4\nright x1\n- x2\n"},
        {"moved past the end of the run", shiftedOne(b, 2, 5, total),
         "# approach\nright x5\njump x1\nright x2\nright x3\n"},
        {"two boundaries crossing: the earlier one pushes the later",
         shiftedMany(b, {{0, 1}, {1, -1}}, total), "# approach\nright x6\nright x2\nright x1\n- x2\n"},
        {"nothing moved keeps the text as written", b, SHORT_RUN.c_str()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const RunFile moved = withBoundaries(run, c.positions);
        EXPECT_EQ(moved.text(), c.text);
        // Moving boundaries never changes the length: 9 + 5 = 14 is held at 11, which leaves the
        // idle stretch empty.
        EXPECT_EQ(moved.frames().size(), size_t(total));
    }
}

TEST(StageTimeRun, RunsHoldOnlyMovementControls) {
    for (const char *line : {"quit", "start x3", "b12", "key x2", "right k32"}) {
        RunFile run;
        std::string why;
        EXPECT_FALSE(parseRun("run.input", std::string("right x4\n") + line + "\n", &run, &why)) << line;
        EXPECT_NE(why.find("run.input:2"), std::string::npos) << why;
    }
    const RunFile run = runOf("# up and over\n\nright up down left jump x3\n");
    // The comment and the blank line add no frames, and opposite directions may share a line.
    EXPECT_EQ(run.frames().size(), 3u);
}

// The measure plays a copy only from just before its change and stops once its world is the
// recorded one again; the same copy played whole from the first frame must end the same way.
TEST(StageTimeTolerance, EveryShiftedCopyEndsAsItsWholeReplay) {
    for (const char *name : {"meadow", "pit"}) {
        SCOPED_TRACE(name);
        const Stage stage = stageOf(name);
        const RunFile run = runOf(fixture(std::string("runs/") + name + ".input"));
        Tolerance tolerance(stage, 1, run);
        std::string why;
        ASSERT_TRUE(tolerance.record(&why)) << why;
        const std::vector<Boundary> boundaries = tolerance.measure();
        ASSERT_FALSE(boundaries.empty());
        int deaths = 0, misses = 0;
        for (size_t i = 0; i < boundaries.size(); i++)
            for (int shift = -MAX_SHIFT; shift <= MAX_SHIFT; shift++) {
                if (shift == 0) continue;
                SCOPED_TRACE("boundary " + std::to_string(i + 1) + " by " + std::to_string(shift));
                // Slot MAX_SHIFT stands for no shift, so a shift of -1 is found one slot below it
                // and +1 one above.
                const Outcome &measured = boundaries[i].shifted[MAX_SHIFT + shift];
                const std::vector<int> positions =
                    shiftedOne(tolerance.boundaryFrames(), int(i), shift, tolerance.totalFrames());
                // A fresh Tolerance plays the rewritten run from its first frame and shares no
                // saved state with the measured one.
                Tolerance whole(stage, 1, withBoundaries(run, positions));
                const bool finished = whole.record(&why);
                EXPECT_EQ(finished, measured.finished) << why;
                // A copy fails in one of two ways: the figure is lost at a known frame, or it
                // survives but the run does not end in the door, and then lostAt stays negative.
                if (measured.lostAt >= 0) {
                    deaths++;
                    EXPECT_NE(why.find("frame " + std::to_string(measured.lostAt) + ": " + measured.cause),
                              std::string::npos)
                        << why;
                } else if (!measured.finished) {
                    misses++;
                    EXPECT_NE(why.find("does not end in the open door"), std::string::npos) << why;
                }
            }
        EXPECT_GT(deaths + misses, 0) << "the fixture shows no failing copy";
    }
}

TEST(StageTimeTolerance, OneFrameWindowsAreLocalDeathsOnBothSides) {
    const auto outcome = [](int lostAt) {
        return lostAt < 0 ? Outcome{true, -1, ""} : Outcome{false, lostAt, "X"};
    };
    const Outcome missed{false, -1, ""};
    struct Case {
        Outcome early, late;
        bool oneFrame;
    } cases[] = {
        {outcome(130), outcome(150), true}, // both die within the 90 frames after 100
        {outcome(130), missed, true},       // a ring missed on one side, a death on the other
        {missed, outcome(191), false},      // the death is far from the boundary
        {missed, missed, false},            // nothing local: a ring missed far later
        {outcome(-1), outcome(110), false}, // one side finishes
    };
    for (const Case &c : cases) {
        // Only the shifts by one frame are filled in. With the boundary at 100, a death at 191
        // comes 91 frames later and no longer counts as local.
        Boundary b{};
        b.frame = 100;
        b.shifted[MAX_SHIFT - 1] = c.early;
        b.shifted[MAX_SHIFT + 1] = c.late;
        EXPECT_EQ(b.oneFrame(), c.oneFrame) << c.early.lostAt << " " << c.late.lostAt;
    }
}

// Centring moves each boundary to the middle of the shifts that still finish; the run it
// leaves finishes, lasts as long, and has nothing left to move.
TEST(StageTimeTolerance, CentredRunSitsInTheMiddleOfEveryWindow) {
    const Stage stage = stageOf("pit");
    const RunFile run = runOf(fixture("runs/pit.input"));
    Tolerance tolerance(stage, 1, run);
    std::string why;
    ASSERT_TRUE(tolerance.record(&why)) << why;
    EXPECT_GT(tolerance.centre(20), 0);
    EXPECT_NE(tolerance.run().text(), run.text());
    // Recording the centred text in a new Tolerance proves that the run stands on its own, without
    // anything the first one kept.
    Tolerance centred(stage, 1, tolerance.run());
    ASSERT_TRUE(centred.record(&why)) << why;
    EXPECT_EQ(centred.totalFrames(), tolerance.totalFrames());
    EXPECT_EQ(centred.centre(20), 0);
}

} // namespace
