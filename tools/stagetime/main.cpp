// stagetime: how much timing a stage's run leaves a human hand, measured on the game's
// own world.
//
//   stagetime [--stage N] [--all] STAGE.bin RUN.input
//       Prints the run's clear time, time left, points gained and the share of it spent on
//       or beside a lift (riding, or within two columns of one). Moves every boundary of
//       RUN (where the held controls change) alone by -2..+2 frames, the stretch before
//       growing and the one after shrinking or the reverse, and plays each copy from the
//       first frame of play. Prints the boundaries that do not take a frame either way
//       (every one with --all), the one-frame windows, a table per screen of 20 columns
//       (its narrowest window and how many of 20 copies finish with every boundary in it
//       jittered by a frame either way), and a last line for scripts:
//         summary boundaries B one_frame W takes_one P% narrowest_screen S/20 at_columns C1-C2
//
//   stagetime [--stage N] --centre OUT.input STAGE.bin RUN.input
//       Moves every boundary to the middle of its window, again until none moves, and
//       writes the centred run to OUT (comments kept).
//
//   stagetime [--stage N] --variant "B:S ..." OUT.input STAGE.bin RUN.input
//       Writes RUN with boundary B (counted from 1, as the table counts them) moved by S
//       frames, for each pair, and prints how that copy ends: "finishes", or
//       "lost at frame F: CAUSE", or "ends without the door".
//
// N is the stage number (from a name like quobb305.bin when not given, else 1). Exit status
// 0 when measured, 1 when the run itself does not finish, 2 for bad arguments or files.

#include "common/runfile.h"
#include "common/tolerance.h"
#include "common/toolargs.h"

#include "base/gamestate.h"
#include "common/stageio.h"
#include "input/inputsource.h"
#include "input/keyhelper.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: stagetime [--stage N] [--all] STAGE.bin RUN.input\n"
                 "       stagetime [--stage N] --centre OUT.input STAGE.bin RUN.input\n"
                 "       stagetime [--stage N] --variant \"B:S ...\" OUT.input STAGE.bin RUN.input\n");
    return 2;
}

bool writeText(const std::string &path, const std::string &text) {
    std::ofstream out(path);
    out << text;
    out.close();
    if (!out) std::fprintf(stderr, "stagetime: cannot write %s\n", path.c_str());
    return bool(out);
}

std::string controls(Controls held) {
    InputRecord record;
    record.held = record.menuHeld = held; // keys as menus read them alike
    const std::string line = formatInputLine(record, 1);
    return line.substr(0, line.find(" x"));
}

// One shifted copy as a cell of the table: ok, death N frames after the boundary (d+N, or
// d-N before it), or the run ending without the door.
std::string cell(const Outcome &o, int boundaryFrame) {
    if (o.finished) return "ok";
    if (o.lostAt >= 0) { // an early shift can lose the figure before the boundary itself
        const int after = o.lostAt - boundaryFrame;
        return (after < 0 ? "d" : "d+") + std::to_string(after);
    }
    return "nodoor";
}

std::string columns(int screen) {
    return std::to_string(screen * SCREEN_COLUMNS + 1) + "-" +
           std::to_string(screen * SCREEN_COLUMNS + SCREEN_COLUMNS);
}

void printTable(const std::vector<Boundary> &boundaries, const std::vector<Screen> &screens, bool all) {
    std::printf("%5s %6s %5s %6s  %-24s %6s %6s %6s %6s %6s\n", "bound", "frame", "line", "column",
                "controls", "-2", "-1", "+1", "+2", "window");
    for (size_t i = 0; i < boundaries.size(); i++) {
        const Boundary &b = boundaries[i];
        if (!all && b.takesOne()) continue;
        const std::string change = controls(b.before) + " > " + controls(b.after);
        std::printf("%5zu %6d %5d %6d  %-24s %6s %6s %6s %6s %6d%s\n", i + 1, b.frame, b.line, b.column + 1,
                    change.c_str(), cell(b.shifted[0], b.frame).c_str(), cell(b.shifted[1], b.frame).c_str(),
                    cell(b.shifted[3], b.frame).c_str(), cell(b.shifted[4], b.frame).c_str(), b.window,
                    b.oneFrame() ? "  one-frame" : "");
    }
    std::printf("\none-frame windows (both neighbours fail, a death within %d frames):\n", LOCAL_FRAMES);
    for (size_t i = 0; i < boundaries.size(); i++) {
        const Boundary &b = boundaries[i];
        if (!b.oneFrame()) continue;
        const Outcome &death = b.shifted[1].lostAt >= 0 ? b.shifted[1] : b.shifted[3];
        std::printf("  boundary %zu, line %d, column %d: %s\n", i + 1, b.line, b.column + 1,
                    death.cause.c_str());
    }
    std::printf("\n%-9s %10s %9s %8s\n", "columns", "boundaries", "narrowest", "jitter");
    for (const Screen &s : screens)
        std::printf("%-9s %10zu %9d %5d/%d\n", columns(s.index).c_str(), s.boundaries.size(), s.narrowest,
                    s.survivors, JITTER_COPIES);
}

void printSummary(const std::vector<Boundary> &boundaries, const std::vector<Screen> &screens) {
    const long oneFrame =
        std::count_if(boundaries.begin(), boundaries.end(), [](auto &b) { return b.oneFrame(); });
    const long takesOne =
        std::count_if(boundaries.begin(), boundaries.end(), [](auto &b) { return b.takesOne(); });
    const auto worst = std::min_element(screens.begin(), screens.end(),
                                        [](auto &a, auto &b) { return a.survivors < b.survivors; });
    const double share = boundaries.empty() ? 100.0 : 100.0 * double(takesOne) / double(boundaries.size());
    std::printf(
        "summary boundaries %zu one_frame %ld takes_one %.1f%% narrowest_screen %d/%d at_columns %s\n",
        boundaries.size(), oneFrame, share, worst == screens.end() ? JITTER_COPIES : worst->survivors,
        JITTER_COPIES, worst == screens.end() ? "-" : columns(worst->index).c_str());
}

// "B:S B:S ...", boundaries counted from 1, into index and shift pairs in boundary order.
bool parseVariant(const std::string &text, int boundaries, std::vector<std::pair<int, int>> *shifts) {
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        const size_t colon = word.find(':');
        int index = 0, shift = 0;
        if (colon == std::string::npos || !wholeNumber(word.substr(0, colon), 1, boundaries, &index) ||
            !wholeNumber(word.substr(colon + 1), -1000, 1000, &shift)) {
            std::fprintf(stderr, "stagetime: '%s' is not BOUNDARY:SHIFT with a boundary 1..%d\n",
                         word.c_str(), boundaries);
            return false;
        }
        shifts->emplace_back(index - 1, shift);
    }
    std::sort(shifts->begin(), shifts->end());
    return true;
}

} // namespace

int main(int argc, char **argv) {
    int stageNumber = -1;
    bool all = false;
    std::string centrePath, variantText, variantPath;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        if (arg == "--stage" && i + 1 < argc) {
            if (!wholeNumber(argv[++i], 1, 99, &stageNumber)) return usage();
        } else if (arg == "--all") {
            all = true;
        } else if (arg == "--centre" && i + 1 < argc) {
            centrePath = argv[++i];
        } else if (arg == "--variant" && i + 2 < argc) {
            variantText = argv[++i];
            variantPath = argv[++i];
        } else if (arg[0] != '-') {
            paths.push_back(arg);
        } else {
            return usage();
        }
    }
    if (paths.size() != 2 || (!centrePath.empty() && !variantPath.empty())) return usage();

    std::string why, text;
    const std::optional<Stage> stage = readStageFile(paths[0], &why);
    if (!stage) {
        std::fprintf(stderr, "stagetime: %s: %s\n", paths[0].c_str(), why.c_str());
        return 2;
    }
    RunFile run;
    if (!readWholeText("stagetime", paths[1], &text)) return 2;
    if (!parseRun(paths[1], text, &run, &why)) {
        std::fprintf(stderr, "stagetime: %s\n", why.c_str());
        return 2;
    }
    Tolerance tolerance(*stage, stageNumber > 0 ? stageNumber : std::max(stageNumberFromName(paths[0]), 1),
                        run);
    if (!tolerance.record(&why)) {
        std::fprintf(stderr, "stagetime: %s\n", why.c_str());
        return 1;
    }

    if (!variantPath.empty()) {
        std::vector<std::pair<int, int>> shifts;
        if (!parseVariant(variantText, int(tolerance.boundaryFrames().size()), &shifts)) return 2;
        const std::vector<int> positions =
            shiftedMany(tolerance.boundaryFrames(), shifts, tolerance.totalFrames());
        if (!writeText(variantPath, withBoundaries(tolerance.run(), positions).text())) return 2;
        const Outcome o = tolerance.play(positions);
        if (o.finished)
            std::printf("finishes\n");
        else if (o.lostAt >= 0)
            std::printf("lost at frame %d: %s\n", o.lostAt, o.cause.c_str());
        else
            std::printf("ends without the door\n");
        return 0;
    }
    if (!centrePath.empty()) {
        const int moves = tolerance.centre(20);
        if (!writeText(centrePath, tolerance.run().text())) return 2;
        std::printf("%d moves; the centred run ends in the door at frame %d\n", moves, tolerance.exitFrame());
        return 0;
    }
    const std::vector<Boundary> boundaries = tolerance.measure();
    const std::vector<Screen> screens = tolerance.screens(boundaries);
    std::printf("%d frames to the door (%.1f s, %d s left), %d points, %d %% of it on or beside lifts; %zu "
                "boundaries\n\n",
                tolerance.exitFrame(), tolerance.exitFrame() / 60.0, (TIME_FULL - tolerance.exitFrame()) / 60,
                tolerance.points(), 100 * tolerance.liftFrames() / tolerance.exitFrame(), boundaries.size());
    printTable(boundaries, screens, all);
    std::printf("\n");
    printSummary(boundaries, screens);
    return 0;
}
