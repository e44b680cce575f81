#pragma once

// A solution run as the timing tools see it: the lines of the input file (comments kept,
// so a rewritten run still reads as its author wrote it), the held controls frame by frame,
// and the boundaries where the held controls change.

#include "common/simworld.h"

#include <string>
#include <vector>

struct RunLine {
    std::string text; // the line as written; for an input line rewritten from held and count
    bool input;       // false for a comment or blank line
    Controls held;
    int count;
};

struct RunFile {
    std::vector<RunLine> lines;

    // The held controls of every frame, in order.
    std::vector<Controls> frames() const;
    // The file's text, input lines written with their current counts; a line whose count
    // fell to 0 is left out.
    std::string text() const;
};

// Reads a run: only held controls (jump, left, right, down, up), as the stage runs use;
// false with the reason (file and line) in *why.
bool parseRun(const std::string &path, const std::string &text, RunFile *run, std::string *why);

// The frames at which the held controls change (never frame 0).
std::vector<int> boundaryFrames(const std::vector<Controls> &frames);
// The 1-based file line that starts at frame `frame`.
int lineAtFrame(const RunFile &run, int frame);

// The run with its boundaries moved to `positions` (one per boundary of the run, in order
// and never decreasing, within 0..frames): every input line keeps its place, those at a
// boundary start at the new position, the others are clamped into their stretch.
RunFile withBoundaries(const RunFile &run, const std::vector<int> &positions);

// Boundary `index` moved by `shift` frames, the line before growing and the one after
// shrinking (or the reverse); a neighbour in the way is pushed along.
std::vector<int> shiftedOne(const std::vector<int> &boundaries, int index, int shift, int total);
// Several boundaries moved at once (index, shift pairs in boundary order); where two would
// cross, the later one wins.
std::vector<int> shiftedMany(const std::vector<int> &boundaries,
                             const std::vector<std::pair<int, int>> &shifts, int total);
