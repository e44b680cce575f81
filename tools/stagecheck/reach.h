#pragma once

// Where the figure can go in a stage, judged on the tile grid by its movement rules:
// walking, falling, a jump of just over three tiles up and a few across, and a view that
// only scrolls forward, so the figure can never walk back more than about twelve columns
// behind the furthest it has been. Things that move or break are given the benefit of the
// doubt (a pushable or breakable block can be got out of the way, or pushed along to any
// place it can slide or fall to and stood on there; a platform may carry the figure
// anywhere in its column); spikes, traps and mines are never touched.

#include "world/stagefile.h"

#include <optional>
#include <vector>

struct Cell {
    int column, row;
};

// A stage as the loader would set it up for the checker: start and exit found, markers
// read as what they become.
struct StageMap {
    StageMap(const Stage &stage, int level);

    const Stage &stage;
    std::vector<Cell> startMarkers; // in column order; the last is the start
    Cell start;                     // the start cell (the figure drops from there)
    std::optional<Cell> exit;       // the door's exit cell, when the stage has a door
    std::vector<bool> platformColumn;
};

class Reach {
  public:
    explicit Reach(const StageMap &map)
        : columns_(map.stage.columns()), touched_(size_t(columns_) * STAGE_ROWS) {}
    bool touched(int column, int row) const { return touched_[size_t(column) * STAGE_ROWS + row]; }
    void touch(int column, int row) { touched_[size_t(column) * STAGE_ROWS + row] = true; }

  private:
    int columns_;
    std::vector<bool> touched_;
};

// Every cell the figure's body can pass through; nothing when the start has no ground.
std::optional<Reach> explore(const StageMap &map);
