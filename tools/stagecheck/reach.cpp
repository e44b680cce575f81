#include "reach.h"

#include "world/defines.h"
#include "world/figure.h"
#include "world/loader.h"
#include "world/map.h"

#include <algorithm>
#include <climits>
#include <deque>

namespace {

// How far across a jump may land, by rows up (negative) or down: the rise takes 18
// frames at 2 pixels a frame across, and the fall back takes about as long again, so a
// gap of four cells is cleared from edge to edge.
int jumpReach(int rows) {
    if (rows <= -3) return 2;
    if (rows <= -1) return 3;
    return 5;
}

class Explorer {
  public:
    explicit Explorer(const StageMap &map) : map_(map), s_(map.stage), reach_(map) {
        const int startStep = std::max(map.start.column * TILE_SIZE - TILE_SIZE, 0);
        lastStep_ = lastViewStep(s_.columns());
        firstStep_ = std::min(startStep, std::max(lastStep_, 0));
        best_.assign(size_t(s_.columns()) * STAGE_ROWS, INT_MAX);
        findBlockRests();
    }

    std::optional<Reach> run() {
        const Cell start = map_.start;
        if (!open(start.column, start.row)) return std::nullopt;
        int r = start.row;
        while (r < STAGE_ROWS && !standable(start.column, r)) {
            if (!open(start.column, r + 1)) break;
            ++r;
        }
        if (r >= STAGE_ROWS || !standable(start.column, r)) return std::nullopt;
        for (int k = start.row; k <= r; ++k)
            reach_.touch(start.column, k);
        visit(start.column, r, start.column);
        while (!queue_.empty()) {
            const auto [c, row, furthest] = queue_.front();
            queue_.pop_front();
            if (best_[index(c, row)] < furthest) continue; // a freer way here was found since
            moves(c, row, furthest);
        }
        return reach_;
    }

  private:
    struct State {
        int column, row, furthest;
    };

    size_t index(int c, int r) const { return size_t(c) * STAGE_ROWS + r; }
    // Above the top, row 0 reaches up; platform markers leave their cells empty at load.
    int tile(int c, int r) const {
        const int t = s_.at(c, std::max(r, 0));
        return t == TILE_PLATFORM ? TILE_EMPTY : t;
    }

    // Where the view's left edge keeps the figure, once it has been as far as column `furthest`.
    int leftmost(int furthest) const {
        const int stepAt = std::max(firstStep_, std::min(furthest * TILE_SIZE - scrollOne, lastStep_));
        return std::max(0, (stepAt + TILE_SIZE - 1) / TILE_SIZE);
    }

    bool deadly(int t) const { return t == TILE_HIDDEN_TRAP || tileClass(t) == BLOCK_DEADLY; }
    // Solid to the figure's body, unless it can be pushed or broken away.
    bool blocks(int t) const {
        if (t == TILE_PUSH || t == TILE_BREAKABLE) return false;
        return stopsMovement(t);
    }
    bool open(int c, int r) const {
        if (c < 0 || c >= s_.columns() || r >= STAGE_ROWS) return false;
        const int t = tile(c, r);
        return !blocks(t) && !deadly(t);
    }
    bool ground(int c, int r) const {
        if (r + 1 >= STAGE_ROWS) return false;
        const int t = s_.at(c, r + 1);
        return stopsMovement(t) || t == TILE_BREAKABLE || blockRests_[index(c, r + 1)];
    }

    // What a pushed or falling block comes to rest on (as the block animations judge it).
    bool holdsBlock(int c, int r) const { return stopsMovement(tile(c, r)); }
    // Every cell where a pushable block may end up: pushed along its row either way until
    // something stops it, falling wherever nothing holds it up, and pushed on from there.
    // Each is a step the figure may stand on, as if that block had been brought there.
    void findBlockRests() {
        blockRests_.assign(size_t(s_.columns()) * STAGE_ROWS, false);
        for (int c = 0; c < s_.columns(); ++c)
            for (int r = 0; r < STAGE_ROWS; ++r) {
                if (s_.at(c, r) != TILE_PUSH) continue;
                for (int dir : {-1, 1}) {
                    int x = c, y = r;
                    while (x + dir >= 0 && x + dir < s_.columns() && !holdsBlock(x + dir, y)) {
                        x += dir;
                        while (y + 1 < STAGE_ROWS && !holdsBlock(x, y + 1))
                            ++y;
                        blockRests_[index(x, y)] = true;
                    }
                }
            }
    }
    bool standable(int c, int r) const {
        return r >= 0 && open(c, r) && (ground(c, r) || map_.platformColumn[size_t(c)]);
    }

    void visit(int c, int r, int furthest) {
        reach_.touch(c, r);
        if (furthest >= best_[index(c, r)]) return;
        best_[index(c, r)] = furthest;
        queue_.push_back({c, r, furthest});
    }

    // All cells of a box open, and within the view.
    bool clear(int c0, int c1, int r0, int r1, int furthest) const {
        if (std::min(c0, c1) < leftmost(furthest)) return false;
        for (int c = std::min(c0, c1); c <= std::max(c0, c1); ++c)
            for (int r = r0; r <= r1; ++r)
                if (!open(c, r)) return false;
        return true;
    }

    void touchArc(int from, int to, int top, int fromRow, int toRow) {
        top = std::max(top, 0); // a jump may rise above the stage's top
        for (int k = top; k <= fromRow; ++k)
            reach_.touch(from, k);
        for (int c = std::min(from, to); c <= std::max(from, to); ++c)
            reach_.touch(c, top);
        for (int k = top; k <= toRow; ++k)
            reach_.touch(to, k);
    }

    void moves(int c, int r, int furthest) {
        // Walk a step, and fall wherever there is no ground.
        for (int dc : {-1, 1}) {
            const int to = c + dc, far = std::max(furthest, to);
            if (!clear(to, to, r, r, far)) continue;
            int row = r;
            while (!standable(to, row) && open(to, row + 1))
                reach_.touch(to, row++);
            if (standable(to, row)) visit(to, row, far);
        }
        // Ride a platform up or down its column, as far as the column is open.
        if (map_.platformColumn[size_t(c)])
            for (int dr : {-1, 1})
                for (int row = r + dr; row >= 0 && row < STAGE_ROWS && open(c, row); row += dr)
                    visit(c, row, furthest);
        // Jump straight up and reach around at the top.
        for (int up = 1; up <= 3 && open(c, r - up); ++up)
            for (int dc = -2; dc <= 2; ++dc)
                if (clear(c, c + dc, r - up, r, std::max(furthest, c + dc)) && r - up >= 0)
                    reach_.touch(c + dc, r - up);
        // Jump to land elsewhere: up at the start, across at the top, down onto the landing.
        for (int rows = -3; rows <= 6; ++rows) {
            const int reach = jumpReach(rows);
            for (int dc = -reach; dc <= reach; ++dc) {
                const int to = c + dc, row = r + rows, far = std::max(furthest, to);
                if (dc == 0 || to < 0 || to >= s_.columns() || row < 0 || !standable(to, row)) continue;
                // A jump rises as high as it can: under a ceiling it stays lower.
                for (int up = 3; up >= std::max(1, -rows); --up) {
                    const int top = r - up;
                    if (clear(c, c, top, r, far) && clear(c, to, top, top, far) &&
                        clear(to, to, top, row, far)) {
                        touchArc(c, to, top, r, row); // rings over a gap are taken in flight
                        visit(to, row, far);
                        break;
                    }
                }
            }
        }
    }

    const StageMap &map_;
    const Stage &s_;
    Reach reach_;
    int firstStep_, lastStep_;
    std::vector<int> best_; // per cell the least far the figure had to go to stand there
    std::vector<bool> blockRests_;
    std::deque<State> queue_;
};

} // namespace

StageMap::StageMap(const Stage &checked, int level)
    : stage(checked), start{1, 100 / TILE_SIZE}, platformColumn(size_t(checked.columns()), false) {
    for (int c = 0; c < stage.columns(); ++c)
        for (int r = 0; r < STAGE_ROWS; ++r) {
            const int t = stage.at(c, r);
            if (isStartMarker(t, level)) startMarkers.push_back({c, r});
            if (t == TILE_DOOR && c + 1 < stage.columns() && r + 1 < STAGE_ROWS) exit = Cell{c + 1, r + 1};
            if (t == TILE_PLATFORM) platformColumn[size_t(c)] = true;
        }
    if (!startMarkers.empty()) start = startMarkers.back();
}

std::optional<Reach> explore(const StageMap &map) {
    return Explorer(map).run();
}
