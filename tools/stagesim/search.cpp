#include "search.h"

#include "game/gamestate.h"
#include "input/keyhelper.h"
#include "world/defines.h"
#include "world/figure.h"
#include "world/loader.h"
#include "world/map.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <tuple>

namespace {

const Controls CHOICES[] = {0,
                            CTRL_RIGHT,
                            CTRL_LEFT,
                            CTRL_JUMP,
                            CTRL_RIGHT | CTRL_JUMP,
                            CTRL_LEFT | CTRL_JUMP,
                            CTRL_RIGHT | CTRL_DOWN,
                            CTRL_LEFT | CTRL_DOWN};

constexpr int UNREACHABLE = INT_MAX / 4;

// Steps through open cells (8 ways) from every cell to the goal, on the stage as it is
// now: a guide for the search, not a promise that the figure can follow it.
struct DistanceField {
    std::vector<int> steps;

    explicit DistanceField(Waypoint goal) : steps(size_t(mapLength) * MAP_ROWS, UNREACHABLE) {
        std::deque<Waypoint> queue{goal};
        steps[index(goal.column, goal.row)] = 0;
        while (!queue.empty()) {
            const Waypoint at = queue.front();
            queue.pop_front();
            for (int dc = -1; dc <= 1; dc++)
                for (int dr = -1; dr <= 1; dr++) {
                    const int c = at.column + dc, r = at.row + dr;
                    if (!insideMap(c, r) || steps[index(c, r)] != UNREACHABLE) continue;
                    const int tile = getBlock(c, r);
                    if (isSolidBlock(tile) || isLeathalPos(c * TILE_SIZE, r * TILE_SIZE)) continue;
                    steps[index(c, r)] = steps[index(at.column, at.row)] + 1;
                    queue.push_back({c, r});
                }
        }
    }
    static size_t index(int c, int r) { return size_t(c) * MAP_ROWS + r; }
    int at(int x, int y) const {
        const int c = x / TILE_SIZE, r = std::clamp(y / TILE_SIZE, 0, MAP_ROWS - 1);
        return insideMap(c, r) ? steps[index(c, r)] : UNREACHABLE;
    }
};

struct Node {
    int parent;
    Controls held;
};

struct Candidate {
    int node;
    int waypoint;
    long score;
    WorldState state;
};

// The tiles in and just beyond the view, folded into one number: two runs with the figure
// in the same spot differ in what matters when one of them has pushed a block, broken a
// brick or shut a gate there.
unsigned long viewDigest() {
    unsigned long digest = 14695981039346656037ul;
    for (int c = step / TILE_SIZE; c <= step / TILE_SIZE + 21; c++)
        for (int r = 0; r < MAP_ROWS; r++)
            digest = (digest ^ unsigned(getBlock(c, r))) * 1099511628211ul;
    return digest;
}

bool reached(const Figure &f, const Waypoint &w) {
    const int cx = f.x + 8, cy = f.y + 8;
    return cx >= 0 && cy >= 0 && cx / TILE_SIZE == w.column && cy / TILE_SIZE == w.row;
}

} // namespace

SearchResult searchRun(SimWorld &world, const std::vector<Waypoint> &route, const SearchOptions &options) {
    std::vector<Waypoint> goals = route;
    goals.push_back({door / MAP_ROWS + 1, door % MAP_ROWS + 1}); // the door's exit cell
    std::vector<DistanceField> fields;
    for (const Waypoint &goal : goals)
        fields.emplace_back(goal);

    std::vector<Node> nodes{{-1, 0}};
    std::vector<Candidate> beam{{0, 0, 0, world.save()}};
    const int lastFrame = TIME_FULL - options.minSecondsLeft * 60;
    Candidate best = beam[0];

    auto pathTo = [&](int node) {
        std::vector<Controls> frames;
        for (; node > 0; node = nodes[node].parent)
            for (int i = 0; i < options.stretch; i++)
                frames.push_back(nodes[node].held);
        std::reverse(frames.begin(), frames.end());
        return frames;
    };

    while (world.frames() < lastFrame) {
        // Best candidate per figure position and motion, push under way and stage around it:
        // the same spot reached twice in the same stage is only worth keeping once.
        std::map<std::tuple<int, int, int, int, int, int, int, int, unsigned long>, Candidate> next;
        for (const Candidate &from : beam)
            for (const Controls held : CHOICES) {
                world.restore(from.state);
                int waypoint = from.waypoint;
                bool lost = false;
                int used = 0;
                for (; used < options.stretch; used++) {
                    world.frame(held);
                    if (world.lost()) {
                        lost = true;
                        break;
                    }
                    if (world.atExit() && waypoint == int(goals.size()) - 1) break;
                    if (waypoint < int(goals.size()) - 1 && reached(world.figure(), goals[waypoint]))
                        waypoint++;
                }
                if (lost) continue;
                nodes.push_back({from.node, held});
                const int node = int(nodes.size()) - 1;
                if (used < options.stretch) { // through the door: the rest of the stretch is not needed
                    SearchResult result;
                    result.found = true;
                    result.frames = pathTo(node);
                    result.frames.resize(result.frames.size() - (options.stretch - used - 1));
                    return result;
                }
                const Figure &f = world.figure();
                const int distance = fields[waypoint].at(f.x + 8, f.y + 8);
                // Ties within a cell go to the figure nearer the goal cell's centre.
                const int off = std::abs(f.x + 8 - (goals[waypoint].column * TILE_SIZE + 8)) +
                                std::abs(f.y + 8 - (goals[waypoint].row * TILE_SIZE + 8));
                const long score = long(waypoint) * 1000000 - long(distance) * 64 - off / 2;
                const auto key = std::make_tuple(waypoint, f.x, f.y, f.vy, f.jumpLatch, f.platform, pushForce,
                                                 step / 8, viewDigest());
                auto it = next.find(key);
                if (it == next.end() || it->second.score < score)
                    next.insert_or_assign(key, Candidate{node, waypoint, score, world.save()});
            }
        beam.clear();
        for (auto &entry : next)
            beam.push_back(std::move(entry.second));
        std::sort(beam.begin(), beam.end(),
                  [](const Candidate &a, const Candidate &b) { return a.score > b.score; });
        if (int(beam.size()) > options.width) beam.resize(options.width);
        if (beam.empty()) break;
        if (beam[0].score > best.score || best.node == 0) best = beam[0];
        world.restore(beam[0].state); // keeps the frame count moving with the beam
        if (world.frames() % 600 < options.stretch)
            std::fprintf(stderr, "stagesim: frame %d, waypoint %d of %zu, figure at %d %d\n", world.frames(),
                         beam[0].waypoint + 1, goals.size(), world.figure().x, world.figure().y);
    }

    SearchResult result;
    result.frames = pathTo(best.node);
    world.restore(best.state);
    const Waypoint &goal = goals[best.waypoint];
    char where[200];
    std::snprintf(
        where, sizeof where,
        "no run found: the best got to waypoint %d of %zu (column %d, row %d) at frame %d, figure at %d %d",
        best.waypoint + 1, goals.size(), goal.column + 1, goal.row + 1, world.frames(), world.figure().x,
        world.figure().y);
    result.stuck = where;
    return result;
}
