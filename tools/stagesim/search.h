#pragma once

// A beam search for a run through a stage: from the world as it stands, held controls
// are tried in short stretches, runs that lose the figure are dropped, and those that
// come closest (by the length of a way through open cells) to the next waypoint are kept.
// Waypoints are reached in order; the last goal is always the open door.

#include "common/simworld.h"

#include <string>
#include <vector>

struct Waypoint {
    int column, row; // the figure's centre in this cell reaches it
};

struct SearchOptions {
    int width = 400;         // runs kept after each stretch
    int stretch = 4;         // frames a choice of controls is held
    int minSecondsLeft = 25; // a run slower than this fails
};

struct SearchResult {
    bool found = false;
    std::vector<Controls> frames; // held controls, frame by frame, from the search's start
    std::string stuck;            // where the best run stopped when nothing was found
};

SearchResult searchRun(SimWorld &world, const std::vector<Waypoint> &route, const SearchOptions &options);
