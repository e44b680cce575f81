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
#include <optional>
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
    SimState state;
};

bool reached(const Figure &f, const Waypoint &w) {
    const int cx = f.x + 8, cy = f.y + 8;
    return cx >= 0 && cy >= 0 && cx / TILE_SIZE == w.column && cy / TILE_SIZE == w.row;
}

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

// Best candidate per figure position and motion, push under way and stage around it: the
// same spot reached twice in the same stage is only worth keeping once.
using Spot = std::tuple<int, int, int, int, int, int, int, int, unsigned long>;

// A beam search over stretches of held controls, waypoint by waypoint to the door.
class Search {
  public:
    Search(SimWorld &world, const std::vector<Waypoint> &route, const SearchOptions &options)
        : world_(world), options_(options), goals_(route) {
        goals_.push_back({door / MAP_ROWS + 1, door % MAP_ROWS + 1}); // the door's exit cell
        for (const Waypoint &goal : goals_)
            fields_.emplace_back(goal);
    }

    SearchResult run() {
        std::vector<Candidate> beam{{0, 0, 0, world_.save()}};
        const int lastFrame = TIME_FULL - options_.minSecondsLeft * 60;
        Candidate best = beam[0];
        while (world_.frames() < lastFrame) {
            std::map<Spot, Candidate> next;
            if (std::optional<SearchResult> found = expand(beam, next)) return *found;
            beam = prune(next);
            if (beam.empty()) break;
            if (beam[0].score > best.score || best.node == 0) best = beam[0];
            world_.restore(beam[0].state); // keeps the frame count moving with the beam
            if (world_.frames() % 600 < options_.stretch)
                std::fprintf(stderr, "stagesim: frame %d, waypoint %d of %zu, figure at %d %d\n",
                             world_.frames(), beam[0].waypoint + 1, goals_.size(), world_.figure().x,
                             world_.figure().y);
        }
        return stuck(best);
    }

  private:
    // Plays every choice for a stretch from every candidate of the beam into `next`; the run
    // when one goes through the door.
    std::optional<SearchResult> expand(const std::vector<Candidate> &beam, std::map<Spot, Candidate> &next) {
        for (const Candidate &from : beam)
            for (const Controls held : CHOICES) {
                world_.restore(from.state);
                int waypoint = from.waypoint;
                int used = 0;
                for (; used < options_.stretch; used++) {
                    world_.frame(held);
                    if (world_.lost()) break;
                    if (world_.atExit() && waypoint == int(goals_.size()) - 1) break;
                    if (waypoint < int(goals_.size()) - 1 && reached(world_.figure(), goals_[waypoint]))
                        waypoint++;
                }
                if (world_.lost()) continue;
                nodes_.push_back({from.node, held});
                const int node = int(nodes_.size()) - 1;
                if (used < options_.stretch) { // through the door: the rest of the stretch is not needed
                    SearchResult result;
                    result.found = true;
                    result.frames = pathTo(node);
                    result.frames.resize(result.frames.size() - (options_.stretch - used - 1));
                    return result;
                }
                keep(node, waypoint, next);
            }
        return std::nullopt;
    }

    // Scores where the world is now and keeps it unless its spot has a better candidate.
    void keep(int node, int waypoint, std::map<Spot, Candidate> &next) {
        const Figure &f = world_.figure();
        const int distance = fields_[waypoint].at(f.x + 8, f.y + 8);
        // Ties within a cell go to the figure nearer the goal cell's centre.
        const int off = std::abs(f.x + 8 - (goals_[waypoint].column * TILE_SIZE + 8)) +
                        std::abs(f.y + 8 - (goals_[waypoint].row * TILE_SIZE + 8));
        const long score = long(waypoint) * 1000000 - long(distance) * 64 - off / 2;
        const Spot key = std::make_tuple(waypoint, f.x, f.y, f.vy, f.jumpLatch, f.platform, pushForce,
                                         step / 8, viewDigest());
        auto it = next.find(key);
        if (it == next.end() || it->second.score < score)
            next.insert_or_assign(key, Candidate{node, waypoint, score, world_.save()});
    }

    // The best of the candidates, as many as the beam is wide.
    std::vector<Candidate> prune(std::map<Spot, Candidate> &next) const {
        std::vector<Candidate> beam;
        for (auto &entry : next)
            beam.push_back(std::move(entry.second));
        std::sort(beam.begin(), beam.end(),
                  [](const Candidate &a, const Candidate &b) { return a.score > b.score; });
        if (int(beam.size()) > options_.width) beam.resize(options_.width);
        return beam;
    }

    std::vector<Controls> pathTo(int node) const {
        std::vector<Controls> frames;
        for (; node > 0; node = nodes_[node].parent)
            for (int i = 0; i < options_.stretch; i++)
                frames.push_back(nodes_[node].held);
        std::reverse(frames.begin(), frames.end());
        return frames;
    }

    // No run found: the best candidate's frames, and how far it got.
    SearchResult stuck(const Candidate &best) {
        SearchResult result;
        result.frames = pathTo(best.node);
        world_.restore(best.state);
        const Waypoint &goal = goals_[best.waypoint];
        char where[200];
        std::snprintf(where, sizeof where,
                      "no run found: the best got to waypoint %d of %zu (column %d, row %d) at frame %d, "
                      "figure at %d %d",
                      best.waypoint + 1, goals_.size(), goal.column + 1, goal.row + 1, world_.frames(),
                      world_.figure().x, world_.figure().y);
        result.stuck = where;
        return result;
    }

    SimWorld &world_;
    const SearchOptions &options_;
    std::vector<Waypoint> goals_;
    std::vector<DistanceField> fields_;
    std::vector<Node> nodes_{{-1, 0}};
};

} // namespace

SearchResult searchRun(SimWorld &world, const std::vector<Waypoint> &route, const SearchOptions &options) {
    return Search(world, route, options).run();
}
