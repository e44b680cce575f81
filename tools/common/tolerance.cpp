/*
 * Measures how far the control changes of a recorded run can move before the run fails, and moves
 * them towards the middle of that room. record() has to succeed first, as it fills the frames,
 * boundaries, columns, snapshots and exit frame that measuring reads. play() finds where a moved
 * copy differs from the recording, and playFrom() runs it from a snapshot until it is lost,
 * reaches the door or matches a later snapshot. Recording and copies share one world_, so each
 * play starts by restarting or restoring it.
 */
#include "common/tolerance.h"

#include "game/gamestate.h"
#include "world/actors.h"
#include "world/map.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>

bool Boundary::oneFrame() const {
    const Outcome &early = shifted[MAX_SHIFT - 1], &late = shifted[MAX_SHIFT + 1];
    // A copy that merely runs out of time has lostAt -1 and is not local. For a boundary at frame
    // 100, a loss at frame 190 still counts, one at 191 does not.
    const auto local = [this](const Outcome &o) { return o.lostAt >= 0 && o.lostAt - frame <= LOCAL_FRAMES; };
    return !early.finished && !late.finished && (local(early) || local(late));
}

namespace {

// Riding a lift, or within two columns of one: waiting for it to come level, or jumping
// from one to the next.
bool nearLift(const Figure &f) {
    if (f.platform >= 0) return true;
    // Only the horizontal distance counts, so a lift far above or below is near too.
    for (int i = 0; i < pcount; i++)
        if (std::abs(platforms[i].x - f.x) <= 2 * TILE_SIZE) return true;
    return false;
}

} // namespace

// The stage is kept by reference and has to outlive this object; record() starts from it again
// each time.
Tolerance::Tolerance(const Stage &stage, int stageNumber, RunFile run)
    : stage_(stage), stageNumber_(stageNumber), run_(std::move(run)) {}

bool Tolerance::record(std::string *why) {
    frames_ = run_.frames();
    boundaries_ = ::boundaryFrames(frames_);
    snapshotFrames_ = {0};
    // Two saves per boundary: one where its earliest shift can begin, one at the boundary itself.
    // Frames that would not ascend are skipped: boundaries 10 and 11 give 0, 8, 10, 11.
    for (const int b : boundaries_)
        for (const int f : {b - MAX_SHIFT, b})
            if (f > snapshotFrames_.back()) snapshotFrames_.push_back(f);
    snapshots_.clear();
    columns_.clear();
    exit_ = -1;
    liftFrames_ = 0;
    if (!world_.start(stage_, stageNumber_, why)) return false;
    const int startScore = score;
    const int last = int(frames_.size()) + AFTER_RUN_FRAMES;
    size_t nextSnapshot = 0, nextBoundary = 0;
    for (int f = 0; f < last; f++) {
        // Saved before frame f is played, so restoring it continues with the controls of frame f.
        if (nextSnapshot < snapshotFrames_.size() && snapshotFrames_[nextSnapshot] == f) {
            snapshots_.push_back(world_.save());
            nextSnapshot++;
        }
        if (nextBoundary < boundaries_.size() && boundaries_[nextBoundary] == f) {
            columns_.push_back((world_.figure().x + TILE_SIZE / 2) / TILE_SIZE);
            nextBoundary++;
        }
        world_.frame(f < int(frames_.size()) ? frames_[f] : 0);
        if (nearLift(world_.figure())) liftFrames_++;
        if (world_.lost()) {
            *why = "the run itself loses the figure at frame " + std::to_string(f) + ": " + messageString;
            return false;
        }
        if (world_.atExit()) {
            exit_ = f + 1;
            points_ = score - startScore;
            // Drops the frames planned beyond the exit, so that snapshotFrames_ and snapshots_
            // stay parallel.
            snapshotFrames_.resize(snapshots_.size());
            return true;
        }
    }
    *why = "the run itself does not end in the open door";
    return false;
}

// The latest snapshot at or before `frame`. With saves at 0, 8 and 10, frame 9 gives the one at 8;
// the save at 0 means there is always one.
const SimState &Tolerance::snapshotBefore(int frame) const {
    const auto after = std::upper_bound(snapshotFrames_.begin(), snapshotFrames_.end(), frame);
    return snapshots_[size_t(after - snapshotFrames_.begin()) - 1];
}

Outcome Tolerance::playFrom(const std::vector<Controls> &frames, int firstChange, int lastChange) {
    world_.restore(snapshotBefore(firstChange));
    // Strictly after the last change: a save at that frame precedes its differing controls, so a
    // match there would prove nothing.
    auto next = std::upper_bound(snapshotFrames_.begin(), snapshotFrames_.end(), lastChange);
    const int last = int(frames.size()) + AFTER_RUN_FRAMES;
    Outcome outcome;
    for (int f = world_.frames(); f < last; f++) {
        // Past the last change the copy plays the recorded controls: the same world at
        // the same frame ends the same way, in the door.
        while (next != snapshotFrames_.end() && *next < f)
            ++next;
        if (next != snapshotFrames_.end() && *next == f &&
            world_.save() == snapshots_[size_t(next - snapshotFrames_.begin())]) {
            outcome.finished = true;
            return outcome;
        }
        world_.frame(f < int(frames.size()) ? frames[f] : 0);
        if (world_.lost()) {
            outcome.lostAt = f;
            outcome.cause = messageString;
            return outcome;
        }
        if (world_.atExit()) {
            outcome.finished = true;
            return outcome;
        }
    }
    // Neither lost nor in the door within the extra frames: unfinished, with lostAt still -1.
    return outcome;
}

// Both frame lists are indexed together, so the moved run must not be longer than the recorded
// one.
Outcome Tolerance::play(const std::vector<int> &positions) {
    const std::vector<Controls> frames = withBoundaries(run_, positions).frames();
    int first = -1, last = -1;
    for (size_t f = 0; f < frames.size(); f++)
        if (frames[f] != frames_[f]) {
            if (first < 0) first = int(f);
            last = int(f);
        }
    // Nothing differs, so the copy is the recorded run, which is known to finish.
    if (first < 0) return Outcome{true, -1, ""};
    return playFrom(frames, first, last);
}

Boundary Tolerance::measureOne(int index) {
    Boundary b{};
    b.frame = boundaries_[index];
    b.line = lineAtFrame(run_, b.frame);
    b.column = columns_[index];
    b.before = frames_[b.frame - 1];
    b.after = frames_[b.frame];
    b.shifted[MAX_SHIFT].finished = true;
    for (int shift = -MAX_SHIFT; shift <= MAX_SHIFT; shift++)
        if (shift != 0)
            b.shifted[MAX_SHIFT + shift] = play(shiftedOne(boundaries_, index, shift, totalFrames()));
    // Counts outwards from shift 0 and stops at the first failure: if -1, +1 and +2 finish but -2
    // fails, the window is 4.
    for (int s = MAX_SHIFT - 1; s >= 0 && b.shifted[s].finished; s--)
        b.window++;
    for (int s = MAX_SHIFT + 1; s <= 2 * MAX_SHIFT && b.shifted[s].finished; s++)
        b.window++;
    return b;
}

std::vector<Boundary> Tolerance::measure() {
    std::vector<Boundary> all;
    for (size_t i = 0; i < boundaries_.size() && boundaries_[i] < exit_; i++)
        all.push_back(measureOne(int(i)));
    return all;
}

// Positions in `boundaries` are used as indices into boundaries_, so pass the list from measure()
// in its order.
std::vector<Screen> Tolerance::screens(const std::vector<Boundary> &boundaries) {
    std::map<int, Screen> byIndex;
    for (size_t i = 0; i < boundaries.size(); i++) {
        const int index = boundaries[i].column / SCREEN_COLUMNS;
        Screen &screen = byIndex.try_emplace(index, Screen{index, {}}).first->second;
        screen.boundaries.push_back(int(i));
        screen.narrowest = std::min(screen.narrowest, boundaries[i].window);
    }
    std::vector<Screen> all;
    for (auto &[index, screen] : byIndex) {
        for (int copy = 0; copy < JITTER_COPIES; copy++) {
            // A fixed seed per screen and copy: the same run always gets the same copies.
            std::mt19937 random(unsigned(index * JITTER_COPIES + copy + 1));
            std::vector<std::pair<int, int>> shifts;
            for (const int b : screen.boundaries)
                shifts.emplace_back(b, (random() & 1) ? 1 : -1);
            if (play(shiftedMany(boundaries_, shifts, totalFrames())).finished) screen.survivors++;
        }
        all.push_back(screen);
    }
    return all;
}

bool Tolerance::tryShift(int index, int shift) {
    const std::vector<int> positions = shiftedOne(boundaries_, index, shift, totalFrames());
    // Only within its neighbours: a centred run keeps every stretch of controls.
    const size_t i = size_t(index);
    const int before = i == 0 ? 0 : positions[i - 1],
              after = i + 1 < positions.size() ? positions[i + 1] : totalFrames();
    if (positions[i] <= before || positions[i] >= after) return false;
    // record() overwrites all recorded state even when it fails, so going back means restoring the
    // run and recording it again.
    const RunFile previous = run_;
    run_ = withBoundaries(run_, positions);
    std::string why;
    if (record(&why)) return true;
    run_ = previous;
    record(&why);
    return false;
}

int Tolerance::centre(int passes) {
    int moves = 0;
    for (int pass = 0; pass < passes; pass++) {
        int moved = 0;
        // An accepted shift records anew, so the boundaries and exit are read afresh at each step.
        for (int i = 0; i < int(boundaries_.size()) && boundaries_[i] < exit_; i++) {
            const Boundary b = measureOne(i);
            int low = 0, high = 0;
            while (low > -MAX_SHIFT && b.shifted[MAX_SHIFT + low - 1].finished)
                low--;
            while (high < MAX_SHIFT && b.shifted[MAX_SHIFT + high + 1].finished)
                high++;
            // A narrow window may lie beside a wider one, past a shift that fails: the press
            // goes where it has the most room.
            int best = 0, widest = b.window;
            if (b.window < 3)
                for (int shift = -MAX_SHIFT; shift <= MAX_SHIFT; shift++) {
                    if ((shift >= low && shift <= high) || !b.shifted[MAX_SHIFT + shift].finished) continue;
                    const RunFile original = run_;
                    if (!tryShift(i, shift)) continue;
                    const int window = measureOne(i).window;
                    // The trial was only for measuring; the run is put back so that each shift is
                    // tried from the same start.
                    run_ = original;
                    std::string why;
                    record(&why);
                    if (window > widest) {
                        widest = window;
                        best = shift;
                    }
                }
            // Division truncates towards zero: a window of 0..+2 moves by 1, while -1..+2 stays
            // put.
            if (best == 0) best = (low + high) / 2;
            if (best != 0 && tryShift(i, best)) moved++;
        }
        moves += moved;
        if (moved == 0) break;
    }
    return moves;
}
