#pragma once

// The game's world run without screen or sound, a frame at a time, exactly as the game
// loop runs it once a stage's opening is over: the same stage set-up, the same input
// polling and the same world frame.

#include "game/run.h"
#include "world/stagefile.h"
#include "world/worldstate.h"

#include <string>

// Held controls of one frame, as the input file names them (CTRL_* bits).
using Controls = unsigned;

// A moment of play, so a search can go back to it: the world and the loop with its figure.
struct SimState {
    WorldState world;
    GameLoop loop;

    bool operator==(const SimState &) const = default;
};

class SimWorld {
  public:
    // Sets up stage number `stageNumber` (1..10) as a fresh stage start does; false with the
    // reason in *why when the stage cannot be played.
    bool start(const Stage &stage, int stageNumber, std::string *why);

    // One frame driven by the game's own input polling from the played-back polls
    // (inputScript); false once the polls are used up.
    bool framePolled();
    // One frame with these controls held, as the polling would set them.
    void frame(Controls held);

    const Figure &figure() const { return loop_.figure; }
    bool atExit() const { return haveMadeit(&loop_.figure); }
    bool lost() const { return !loop_.figure.alive || loop_.figure.dying; }
    int frames() const { return loop_.frame; }

    SimState save() const { return {saveWorld(), loop_}; }
    void restore(const SimState &state) {
        restoreWorld(state.world);
        loop_ = state.loop;
    }

  private:
    GameLoop loop_{}; // its frame counts the frames of play
};
