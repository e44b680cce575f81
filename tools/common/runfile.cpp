/*
 * Reads a run of held controls line by line and retimes it without losing its comments. parseRun
 * fills the lines, frames expands them, and boundaryFrames finds where the controls change.
 * shiftedOne or shiftedMany then move those positions, and withBoundaries turns them back into
 * line counts. Entry i of a position list belongs to boundary i of the run it was taken from, so
 * the list must match that run.
 */
#include "common/runfile.h"

#include "data/textlines.h"
#include "input/inputsource.h"
#include "input/keyhelper.h"

#include <algorithm>

namespace {

constexpr Controls RUN_CONTROLS = CTRL_JUMP | CTRL_LEFT | CTRL_RIGHT | CTRL_DOWN | CTRL_UP;

std::string inputText(Controls held, int count) {
    InputRecord record;
    record.held = record.menuHeld = held; // keys as menus read them alike
    return formatInputLine(record, count);
}

} // namespace

std::vector<Controls> RunFile::frames() const {
    std::vector<Controls> all;
    for (const RunLine &line : lines)
        if (line.input) all.insert(all.end(), size_t(line.count), line.held);
    return all;
}

std::string RunFile::text() const {
    std::string out;
    for (const RunLine &line : lines) {
        // Comments also have a count of 0, so the input flag is what keeps them in the text.
        if (line.input && line.count == 0) continue;
        out += line.text;
        out += '\n';
    }
    return out;
}

bool parseRun(const std::string &path, const std::string &text, RunFile *run, std::string *why) {
    int lineNumber = 0;
    for (std::string_view view : textLines(text)) {
        lineNumber++;
        const std::string line(view);
        InputRecord record;
        int count = 0;
        std::string problem;
        if (!parseInputLine(line, record, count, problem)) {
            *why = fileLine(path, lineNumber) + ": " + problem;
            return false;
        }
        // Comparing the whole record with one rebuilt from the permitted held keys rejects a line
        // that sets anything else.
        InputRecord heldOnly;
        heldOnly.held = heldOnly.menuHeld = record.held & RUN_CONTROLS; // menus read a run's keys alike
        if (!(record == heldOnly)) {
            *why = fileLine(path, lineNumber) + ": a run holds only jump, left, right, down and up";
            return false;
        }
        run->lines.push_back({line, count > 0, record.held, count});
    }
    return true;
}

std::vector<int> boundaryFrames(const std::vector<Controls> &frames) {
    std::vector<int> boundaries;
    for (size_t f = 1; f < frames.size(); f++)
        if (frames[f] != frames[f - 1]) boundaries.push_back(int(f));
    return boundaries;
}

int lineAtFrame(const RunFile &run, int frame) {
    int start = 0;
    for (size_t i = 0; i < run.lines.size(); i++) {
        if (!run.lines[i].input) continue;
        if (start >= frame) return int(i) + 1;
        start += run.lines[i].count;
    }
    return int(run.lines.size());
}

RunFile withBoundaries(const RunFile &run, const std::vector<int> &positions) {
    const std::vector<int> old = boundaryFrames(run.frames());
    int total = 0;
    for (const RunLine &line : run.lines)
        if (line.input) total += line.count;
    RunFile moved = run;
    std::vector<RunLine *> inputs;
    std::vector<int> starts;
    int start = 0;
    size_t segment = 0; // boundaries at or before this line's start
    for (RunLine &line : moved.lines) {
        if (!line.input) continue;
        while (segment < old.size() && old[segment] <= start)
            segment++;
        const int from = segment == 0 ? 0 : positions[segment - 1];
        const int to = segment < positions.size() ? positions[segment] : total;
        const bool atBoundary = segment > 0 && old[segment - 1] == start;
        // Take lines of 10 right, 10 right and 10 left, with the boundary moved from 20 to 8. The
        // second line's start is clamped from 10 to 8 and the third starts at 8, so the counts
        // become 8, 0 and 22.
        starts.push_back(atBoundary ? from : std::clamp(start, from, to));
        inputs.push_back(&line);
        start += line.count;
    }
    for (size_t i = 0; i < inputs.size(); i++) {
        // Counts are differences between starts, so the run keeps its total length.
        const int count = (i + 1 < inputs.size() ? starts[i + 1] : total) - starts[i];
        if (count == inputs[i]->count) continue; // kept as written
        inputs[i]->count = count;
        inputs[i]->text = inputText(inputs[i]->held, count);
    }
    return moved;
}

std::vector<int> shiftedOne(const std::vector<int> &boundaries, int index, int shift, int total) {
    std::vector<int> p = boundaries;
    // The moved boundary is fixed first and both passes work outwards from it: moving the middle
    // of 10, 20, 30 by 15 gives 10, 35, 35.
    p[index] = std::clamp(p[index] + shift, 0, total);
    for (size_t j = index + 1; j < p.size(); j++)
        p[j] = std::max(p[j], p[j - 1]);
    for (int j = index - 1; j >= 0; j--)
        p[j] = std::min(p[j], p[j + 1]);
    return p;
}

std::vector<int> shiftedMany(const std::vector<int> &boundaries,
                             const std::vector<std::pair<int, int>> &shifts, int total) {
    std::vector<int> p = boundaries;
    // Shifts naming the same index add up, and order is restored only after all are applied, as
    // withBoundaries needs positions that never decrease.
    for (const auto &[index, shift] : shifts)
        p[index] = std::clamp(p[index] + shift, 0, total);
    for (size_t j = 1; j < p.size(); j++)
        p[j] = std::max(p[j], p[j - 1]);
    return p;
}
