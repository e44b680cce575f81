#pragma once

// How much timing a run leaves a human: every boundary between two held-control stretches
// moved alone by -2..+2 frames, and every screen's boundaries jittered together by a frame
// either way, each copy played on the game's own world. The world is saved along the
// recorded run, so a copy is played only from just before its first change, and a copy
// whose world is again the recorded one at the same frame ends as the recorded run does.

#include "common/runfile.h"

#include "world/stagefile.h"

#include <array>
#include <string>
#include <vector>

constexpr int MAX_SHIFT = 2;
constexpr int LOCAL_FRAMES = 90; // a death this soon after the boundary is the boundary's fault
constexpr int SCREEN_COLUMNS = 20;
constexpr int JITTER_COPIES = 20;
// Polls played after the run, as the stage test plays them (the stage-complete screen's).
constexpr int AFTER_RUN_FRAMES = 370;

struct Outcome {
    bool finished = false;
    int lostAt = -1;   // frame the figure was lost at, -1 when it was not
    std::string cause; // the death message when lost
};

struct Boundary {
    int frame;  // first frame of the stretch after it
    int line;   // file line of that stretch
    int column; // the figure's column (from 0) at that frame
    Controls before, after;
    std::array<Outcome, 2 * MAX_SHIFT + 1> shifted; // by shift -2..+2; [2] is the run itself
    int window = 1;                                 // consecutive shifts around 0 that finish

    bool takesOne() const { return shifted[MAX_SHIFT - 1].finished && shifted[MAX_SHIFT + 1].finished; }
    // Both neighbours fail and one of them dies soon after the boundary.
    bool oneFrame() const;
};

struct Screen {
    int index; // columns index * 20 .. index * 20 + 19
    std::vector<int> boundaries;
    int narrowest = 2 * MAX_SHIFT + 1;
    int survivors = 0; // of JITTER_COPIES
};

class Tolerance {
  public:
    Tolerance(const Stage &stage, int stageNumber, RunFile run);

    // Plays the run itself, saving the world along it; false with the reason when it does
    // not finish.
    bool record(std::string *why);
    // The exit frame of the recorded run.
    int exitFrame() const { return exit_; }
    // Of the recorded run: frames spent on or beside a lift, and the points it gained.
    int liftFrames() const { return liftFrames_; }
    int points() const { return points_; }
    const std::vector<int> &boundaryFrames() const { return boundaries_; }
    int totalFrames() const { return int(frames_.size()); }
    const RunFile &run() const { return run_; }

    // Every boundary of the run, moved alone.
    std::vector<Boundary> measure();
    // Boundary `index` with its five shifts played.
    Boundary measureOne(int index);
    // Screens that hold a boundary, each jittered JITTER_COPIES times.
    std::vector<Screen> screens(const std::vector<Boundary> &boundaries);
    // The run with its boundaries moved to `positions`, played.
    Outcome play(const std::vector<int> &positions);

    // Each boundary moved to the middle of its window, or into a wider window a shift or two
    // away, pass after pass until no boundary moves (or `passes` are done); the centred run
    // is kept as this run. Returns the moves.
    int centre(int passes);

  private:
    Outcome playFrom(const std::vector<Controls> &frames, int firstChange, int lastChange);
    // Boundary `index` moved by `shift` and the run recorded again, when it stays between
    // its neighbours and still finishes; else the run stays as it was.
    bool tryShift(int index, int shift);
    const SimState &snapshotBefore(int frame) const;

    const Stage &stage_;
    int stageNumber_;
    RunFile run_;
    std::vector<Controls> frames_;
    std::vector<int> boundaries_;
    std::vector<int> snapshotFrames_; // frames the world was saved at, ascending (0 first)
    std::vector<SimState> snapshots_;
    std::vector<int> columns_; // the figure's column at each boundary
    int exit_ = -1;
    int liftFrames_ = 0, points_ = 0;
    SimWorld world_;
};
