// stagecheck: checks a stage file for what would spoil it in play.
//   stagecheck [--stage N] [-q] STAGE.bin
// Reports the start, the door and the rings, whether the figure can reach every ring and
// the exit, the platform and monster counts against their limits, and whatever the loader
// treats in a way a designer may not expect. Cells are named by column and row counted
// from 1, as in the stage text. N is the stage number (0 is the title stage); it is taken
// from a name like quobb305.bin when not given, else 1. Exit status 1 when there is an
// error, 2 when the stage cannot be read. -q leaves out all but warnings and errors.

#include "reach.h"

#include "common/stageio.h"

#include "world/actors.h"
#include "world/defines.h"
#include "world/map.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

int errors = 0;
bool quiet = false;
std::string stageName;

std::string cell(int c, int r) {
    return "column " + std::to_string(c + 1) + ", row " + std::to_string(r + 1);
}

void report(const char *level, const std::string &message) {
    if (quiet && !*level) return;
    std::printf("%s: %s%s\n", stageName.c_str(), level, message.c_str());
    if (std::string(level) == "error: ") ++errors;
}
void error(const std::string &message) {
    report("error: ", message);
}
void warning(const std::string &message) {
    report("warning: ", message);
}
void info(const std::string &message) {
    report("", message);
}

bool isMonsterMarker(int t) {
    return t == TILE_MASKY || t == TILE_BEETLE || t == TILE_WINGEDEYE || t == TILE_ACIDFISH ||
           t == TILE_SKULL || t == TILE_SKULL2;
}

// Pictures of monsters in motion; in a stage file they are only still scenery.
bool isMonsterPicture(int t) {
    return (t >= 10 && t <= 12) || (t >= 14 && t <= 16) || (t >= 34 && t <= 37) || t == 57 ||
           (t >= 54 && t <= 56) || (t >= 122 && t <= 126) || (t >= 141 && t <= 144);
}

void checkDoor(const Stage &stage, int rings) {
    std::vector<std::pair<int, int>> doors;
    for (int c = 0; c < stage.columns(); ++c)
        for (int r = 0; r < STAGE_ROWS; ++r)
            if (stage.at(c, r) == TILE_DOOR) doors.push_back({c, r});
    if (doors.empty()) {
        if (rings > 0)
            error("rings but no door (tile 27): the stage cannot be entered");
        else
            warning("no door (tile 27): the stage cannot be finished");
        return;
    }
    const auto [c, r] = doors.back();
    if (doors.size() > 1)
        warning(std::to_string(doors.size()) + " doors; only the last, at " + cell(c, r) + ", is the exit");
    info("door at " + cell(c, r));
    if (c + 1 >= stage.columns() || r + 1 >= STAGE_ROWS) {
        error("the door at " + cell(c, r) + " needs a column to its right and a row below it");
        return;
    }
    if (rings == 0 && stage.at(c + 1, r + 1) != TILE_EXIT)
        error("no rings, so the door stays as drawn, but its exit cell " + cell(c + 1, r + 1) +
              " is not tile 48");
    if (stage.at(c + 1, r) != door_open[1] || stage.at(c, r + 1) != door_open[2] ||
        stage.at(c + 1, r + 1) != door_open[3])
        warning("the door at " + cell(c, r) + " is not drawn whole (27 28 above 47 48)");
}

void checkSurprises(const Stage &stage, int level) {
    int monsters = 0;
    for (int c = 0; c < stage.columns(); ++c)
        for (int r = 0; r < STAGE_ROWS; ++r) {
            const int t = stage.at(c, r);
            if (t == TILE_IDLE_FIGURE && level == 0)
                warning("tile 24 at " + cell(c, r) +
                        " stays as scenery in the title stage but is a start marker in every other");
            if (isMonsterPicture(t))
                warning("tile " + std::to_string(t) + " at " + cell(c, r) +
                        " is a still monster picture, not a monster marker");
            if (t >= TILE_BLOCKER)
                warning("tile " + std::to_string(t) + " at " + cell(c, r) + " is an invisible wall");
            if (t == TILE_ACIDFISH) {
                const bool wet = (r > 0 && isWaterTile(stage.at(c, r - 1))) ||
                                 (r + 1 < STAGE_ROWS && isWaterTile(stage.at(c, r + 1))) ||
                                 (c > 0 && isWaterTile(stage.at(c - 1, r))) ||
                                 (c + 1 < stage.columns() && isWaterTile(stage.at(c + 1, r)));
                if (!wet)
                    warning("the acid fish at " + cell(c, r) +
                            " has no water around it, yet leaves water behind");
            }
            if (isMonsterMarker(t)) ++monsters;
        }
    info(std::to_string(monsters) + " monster" + (monsters == 1 ? "" : "s"));
    // Monsters are made as their columns come into reach; those within one view and the
    // column beyond it are alive together at the least.
    constexpr int REACH = 22;
    for (int from = 0; from < stage.columns(); ++from) {
        int together = 0;
        for (int c = from; c < std::min(from + REACH, stage.columns()); ++c)
            for (int r = 0; r < STAGE_ROWS; ++r)
                together += isMonsterMarker(stage.at(c, r));
        if (together > MAX_MONSTERS) {
            error(std::to_string(together) + " monsters within " + std::to_string(REACH) +
                  " columns from column " + std::to_string(from + 1) + ": only " +
                  std::to_string(MAX_MONSTERS) + " can live at once, the rest are lost");
            break;
        }
    }
    if (stage.columns() > MAX_PLAYABLE_COLUMNS)
        error(std::to_string(stage.columns()) + " columns: a stage can be at most " +
              std::to_string(MAX_PLAYABLE_COLUMNS) + " columns long, the scene cannot show more");
    if (stage.columns() < 21) warning("narrower than the view (21 columns): the view cannot scroll");
}

int check(const Stage &stage, int level) {
    const StageMap map(stage, level);

    int platforms = 0;
    for (int c = 0; c < stage.columns(); ++c)
        for (int r = 0; r < STAGE_ROWS; ++r)
            platforms += stage.at(c, r) == TILE_PLATFORM;
    info(std::to_string(platforms) + " platform" + (platforms == 1 ? "" : "s"));
    if (platforms > MAX_PLATFORMS)
        error(std::to_string(platforms) + " platforms: beyond " + std::to_string(MAX_PLATFORMS) +
              " they stay solid tiles, and rings or a door after the last one counted are lost");

    // The title stage scrolls behind the menus and is never played: no start, door or
    // rings to judge.
    if (level == 0) {
        info("the title stage: shown, never played");
        checkSurprises(stage, level);
        return errors;
    }

    for (const Cell &s : map.startMarkers)
        info("start marker (tile " + std::to_string(stage.at(s.column, s.row)) + ") at " +
             cell(s.column, s.row));
    if (map.startMarkers.empty())
        warning("no start marker: the figure starts at the left, at " +
                cell(map.start.column, map.start.row));
    else if (map.startMarkers.size() > 1)
        warning(std::to_string(map.startMarkers.size()) + " start markers; the last in column order, at " +
                cell(map.start.column, map.start.row) + ", is the start");

    std::vector<Cell> rings;
    for (int c = 0; c < stage.columns(); ++c)
        for (int r = 0; r < STAGE_ROWS; ++r)
            if (stage.at(c, r) == TILE_STAR) {
                if (c >= map.start.column - 1)
                    rings.push_back({c, r}); // as the loader counts them
                else
                    warning("the ring at " + cell(c, r) +
                            " lies left of the start: it is never seen nor counted");
            }
    info(std::to_string(rings.size()) + " ring" + (rings.size() == 1 ? "" : "s"));
    checkDoor(stage, int(rings.size()));
    checkSurprises(stage, level);

    const std::optional<Reach> reach = explore(map);
    if (!reach) {
        error("the start at " + cell(map.start.column, map.start.row) + " has no ground below it");
        return errors;
    }
    for (const Cell &ring : rings)
        if (!reach->touched(ring.column, ring.row))
            error("the ring at " + cell(ring.column, ring.row) + " cannot be reached");
    if (map.exit && !reach->touched(map.exit->column, map.exit->row))
        error("the exit at " + cell(map.exit->column, map.exit->row) + " cannot be reached");
    return errors;
}

} // namespace

int main(int argc, char **argv) {
    std::string path;
    int level = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--stage" && i + 1 < argc) {
            char *end = nullptr;
            level = int(std::strtol(argv[++i], &end, 10));
            if (*end || level < 0 || level > 99) {
                path.clear();
                break;
            }
        } else if (arg == "-q") {
            quiet = true;
        } else if (path.empty() && arg[0] != '-') {
            path = arg;
        } else {
            path.clear();
            break;
        }
    }
    if (path.empty()) {
        std::fprintf(stderr, "usage: stagecheck [--stage N] [-q] STAGE.bin\n");
        return 2;
    }
    stageName = std::filesystem::path(path).filename().string();
    std::string why;
    const std::optional<Stage> stage = readStageFile(path, &why);
    if (!stage) {
        std::printf("%s: error: %s\n", stageName.c_str(), why.c_str());
        return 2;
    }
    return check(*stage, level >= 0 ? level : stageNumberFromName(path)) ? 1 : 0;
}
