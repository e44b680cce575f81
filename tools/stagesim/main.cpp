// stagesim: plays a stage on the game's own world, without screen or sound, to make and
// prove the runs that solve it.
//
//   stagesim [--stage N] [--every K] STAGE.bin RUN.input
//       Plays RUN (the game's input-file format) from the first frame of play, the frame
//       after the opening was cut short, and prints the figure every K frames (30 when not
//       given; 0 for events only) and every event: rings, score, lives, checkpoint, the
//       door opening, the figure lost, the exit. Exit status 0 when the run ends in the
//       open door without losing the figure.
//
//   stagesim [--stage N] [--width W] [--stretch F] --search ROUTE STAGE.bin [RUN.input]
//       Plays RUN first when given, then searches on from there for a run through the
//       waypoints of ROUTE, in order, and then into the open door. ROUTE holds one
//       waypoint per line, "COLUMN ROW" counted from 1 as in the stage text (# starts a
//       comment): the figure's centre must pass through that cell. Waypoints are how the
//       search is told the way: each ring, a lever of a puzzle, a detour round a pit. The
//       whole run (RUN's lines, then the found ones) goes to standard output. W runs are
//       kept after each stretch of F frames (400 and 4); a wider search is slower and
//       finds more. Exit status 1, with the furthest it got, when no run is found.
//
// N is the stage number (from a name like quobb305.bin when not given, else 1).

#include "common/simworld.h"
#include "route.h"
#include "search.h"

#include "common/runfile.h"
#include "common/stageio.h"
#include "common/toolargs.h"

#include "base/gamestate.h"
#include "input/inputsource.h"
#include "input/keyhelper.h"
#include "world/loader.h"
#include "world/map.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int usage() {
    std::fprintf(
        stderr,
        "usage: stagesim [--stage N] [--every K] STAGE.bin RUN.input\n"
        "       stagesim [--stage N] [--width W] [--stretch F] --search ROUTE STAGE.bin [RUN.input]\n");
    return 2;
}

bool readRoute(const std::string &path, std::vector<Waypoint> *route) {
    std::string text, why;
    if (!readWholeText("stagesim", path, &text)) return false;
    if (parseRoute(text, path, route, &why)) return true;
    std::fprintf(stderr, "stagesim: %s\n", why.c_str());
    return false;
}

// What happened in the last frame, as a line for the designer; empty when nothing did.
struct Watch {
    int stars, score, lives, checkpoint;
    Watch() : stars(::stars), score(::score), lives(::lives), checkpoint(::checkpoint) {}

    std::string changes(const SimWorld &world) {
        std::string events;
        if (::stars < stars) events += " ring (" + std::to_string(std::max(::stars, 0)) + " left)";
        if (::stars <= 0 && stars > 0) events += " the door opens";
        if (::score != score) events += " score " + std::to_string(::score);
        if (::lives > lives) events += " extra life";
        if (::checkpoint && !checkpoint) events += " checkpoint";
        if (world.lost()) events += std::string(" figure lost: ") + messageString;
        if (world.atExit()) events += " in the door";
        *this = Watch();
        return events;
    }
};

void printFigure(const SimWorld &world, const std::string &events) {
    const Figure &f = world.figure();
    std::printf("frame %5d  x %5d y %4d vy %3d  view %5d  time %3d air %3d%s\n", world.frames(), f.x, f.y,
                f.vy, step, timeLeft / 60, airLeft, events.c_str());
}

int play(SimWorld &world, int every) {
    Watch watch;
    while (world.framePolled()) {
        const std::string events = watch.changes(world);
        if (!events.empty() || (every > 0 && world.frames() % every == 0)) printFigure(world, events);
        if (paused) {
            std::printf("the run opens the pause menu at frame %d: runs never press start or pause\n",
                        world.frames());
            return 1;
        }
        if (world.lost()) return 1;
        if (world.atExit()) {
            int after = 0;
            while (!pollInput().quit)
                after++;
            std::printf("exit at frame %d with %d s left, %d rings left, score %d\n", world.frames(),
                        timeLeft / 60, stars, score);
            if (after > 0)
                std::printf("%d polls after the exit would be read by the stage-complete screen\n", after);
            return 0;
        }
    }
    std::printf("the run ended at frame %d, figure at %d %d, %d rings left\n", world.frames(),
                world.figure().x, world.figure().y, stars);
    return 1;
}

// The given run is played frame by frame as the search plays its own frames: read through
// the polling as a file, its end would be one more poll, with every control let go.
int search(SimWorld &world, const std::string &path, const std::string &prefix,
           const std::vector<Waypoint> &route, const SearchOptions &options) {
    RunFile run;
    std::string why;
    if (!parseRun(path, prefix, &run, &why)) {
        std::fprintf(stderr, "stagesim: %s\n", why.c_str());
        return 2;
    }
    for (const Controls held : run.frames()) {
        world.frame(held);
        if (world.lost()) {
            std::fprintf(stderr, "stagesim: the figure is lost at frame %d of the given run\n",
                         world.frames());
            return 1;
        }
    }
    const SearchResult result = searchRun(world, route, options);
    std::fputs(prefix.c_str(), stdout);
    if (!prefix.empty() && prefix.back() != '\n') std::fputc('\n', stdout);
    for (size_t i = 0; i < result.frames.size();) {
        size_t j = i;
        while (j < result.frames.size() && result.frames[j] == result.frames[i])
            j++;
        InputRecord record;
        record.held = result.frames[i];
        std::printf("%s\n", formatInputLine(record, int(j - i)).c_str());
        i = j;
    }
    if (!result.found) {
        std::fprintf(stderr, "stagesim: %s\n", result.stuck.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    int stageNumber = -1, every = 30;
    SearchOptions options;
    std::string routePath;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--stage" && hasValue) {
            if (!wholeNumber(argv[++i], 1, 99, &stageNumber)) return usage();
        } else if (arg == "--every" && hasValue) {
            if (!wholeNumber(argv[++i], 0, 1000000, &every)) return usage();
        } else if (arg == "--width" && hasValue) {
            if (!wholeNumber(argv[++i], 1, 100000, &options.width)) return usage();
        } else if (arg == "--stretch" && hasValue) {
            if (!wholeNumber(argv[++i], 1, 600, &options.stretch)) return usage();
        } else if (arg == "--search" && hasValue) {
            routePath = argv[++i];
        } else if (arg[0] != '-') {
            paths.push_back(arg);
        } else {
            return usage();
        }
    }
    const bool searching = !routePath.empty();
    if (paths.empty() || paths.size() > 2 || (!searching && paths.size() != 2)) return usage();

    std::string why;
    const std::optional<Stage> stage = readStageFile(paths[0], &why);
    if (!stage) {
        std::fprintf(stderr, "stagesim: %s: %s\n", paths[0].c_str(), why.c_str());
        return 2;
    }
    std::vector<Waypoint> route;
    if (searching && !readRoute(routePath, &route)) return 2;
    std::string run;
    if (paths.size() == 2) {
        if (!readWholeText("stagesim", paths[1], &run)) return 2;
        inputPlay(paths[1].c_str()); // a line it cannot read is fatal, with its number
    } else {
        inputScript("");
    }

    SimWorld world;
    if (!world.start(*stage, stageNumber > 0 ? stageNumber : std::max(stageNumberFromName(paths[0]), 1),
                     &why)) {
        std::fprintf(stderr, "stagesim: %s: %s\n", paths[0].c_str(), why.c_str());
        return 2;
    }
    for (const Waypoint &w : route)
        if (w.column >= mapLength) {
            std::fprintf(stderr, "stagesim: waypoint column %d is beyond the stage's %d columns\n",
                         w.column + 1, mapLength);
            return 2;
        }
    return searching ? search(world, paths.size() == 2 ? paths[1] : "", run, route, options)
                     : play(world, every);
}
