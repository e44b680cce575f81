#include "world/loader.h"
#include "world/worldstate.h"

#include "app/debug.h"
#include "data/binfile.h"
#include "data/winzda.h"
#include "game/gamestate.h"
#include "world/actors.h"
#include "world/defines.h"
#include "world/figure.h"
#include "world/map.h"

#include <algorithm>
#include <cstdlib>

int &door = worldNumbers.door;
int &stars0 = worldNumbers.stars0;
int &stars = worldNumbers.stars;
int &checkpoint = worldNumbers.checkpoint;

namespace {

// Monster kind of a marker tile, 0 for any other tile.
int markerKind(int tile) {
    switch (tile) {
    case TILE_MASKY: return MASKY;
    case TILE_BEETLE: return BEETLE;
    case TILE_WINGEDEYE: return WINGEDEYE;
    case TILE_ACIDFISH: return ACIDFISH;
    case TILE_SKULL:
    case TILE_SKULL2: return SKULL;
    default: return 0;
    }
}

} // namespace

bool isStartMarker(int tile, int stageLevel) {
    return (tile >= 1 && tile <= 8) || tile == TILE_FIGURE_RIGHT || tile == TILE_FIGURE_LEFT ||
           (tile == TILE_IDLE_FIGURE && stageLevel >= 1);
}

int lastViewStep(int columns) {
    return columns * TILE_SIZE - 1 - appletWidth;
}

void loadLevel(const char *name) {
    int size = 0;
    unsigned char *data =
        name ? loadZDAFile(ZDA_MAPS, name, "bin", &size) : loadBINFile("maps/test.bin", &size);
    step = 0;
    if (!data) error("Can't load file", name);
    const std::optional<Stage> stage = parseStage({data, static_cast<size_t>(size)});
    std::free(data);
    if (!stage || !enterStage(*stage)) error("Can't load file", name);
}

bool enterStage(const Stage &stage) {
    step = 0;
    if (!allocMaps(stage.columns())) return false;
    const int cells = mapLength * MAP_ROWS;

    // The start markers are taken out of the map; the last one wins unless a checkpoint
    // reached earlier holds the start.
    for (int i = 0; i < cells; i++) {
        const int tile = stage.tiles[i];
        if (!isStartMarker(tile, level)) {
            mapData[i] = tile;
            continue;
        }
        mapData[i] = TILE_EMPTY;
        if (startf == 0) {
            startx = i / MAP_ROWS * TILE_SIZE;
            starty = i % MAP_ROWS * TILE_SIZE;
        }
    }

    // Door, stars and platforms. Stars more than a column left of the start lie behind the
    // view, which never scrolls back, so they do not count.
    int starCount = 0;
    int platformCount = 0;
    bool doorFound = false;
    for (int i = 0; i < cells && platformCount < MAX_PLATFORMS; i++) {
        const int column = i / MAP_ROWS;
        const int row = i % MAP_ROWS;
        switch (mapData[i]) {
        case TILE_DOOR:
            door = i;
            doorFound = true;
            break;
        case TILE_STAR:
            if (column * TILE_SIZE >= startx - TILE_SIZE) starCount++;
            break;
        case TILE_PLATFORM:
            platforms[platformCount++] = Platform{column * TILE_SIZE, row * TILE_SIZE, 1};
            mapData[i] = TILE_EMPTY;
            break;
        }
    }
    pcount = platformCount;
    stars0 = stars = starCount;
    // A stage with stars needs a door of its own: the index left from the stage before
    // could lie anywhere.
    if (stars > 0 && !doorFound) {
        freeMaps();
        return false;
    }
    if (stars > 0) setDoor(door_shut);

    const int s = std::max(startx - TILE_SIZE, 0);
    step = s - appletWidth;
    std::copy(mapData, mapData + cells, mapOri);

    if (getBlockAtPos(startx, starty) == TILE_CHECKPOINT) {
        setBlock(startx / TILE_SIZE, starty / TILE_SIZE, TILE_CHECKPOINT_TAKEN);
    }
    for (int k = 0; k <= appletWidth / TILE_SIZE; k++)
        tileScan(s + TILE_SIZE * k);
    moveForward(appletWidth);
    checkpoint = 0;
    return true;
}

void resetWorld() {
    clearWorldNumbers();
    clearStageWorld();
}

void clearStageWorld() {
    timeLeft = TIME_FULL;
    airLeft = AIR_FULL;
    pushForce = 0;
    killMonsters();
    clearAnims();
}

void setStart(int x, int y, int f) {
    startx = x;
    starty = y;
    startf = f;
}

void tileScan(int x) {
    if (x < 0 || x >= TILE_SIZE * mapLength) return;
    const int column = x / TILE_SIZE;
    for (int row = 0; row < MAP_ROWS; row++) {
        const int tile = getBlock(column, row);
        if (const int kind = markerKind(tile)) {
            // The monster starts at the scan position, not at the column's edge; a full
            // table costs the monster but still clears the marker.
            startMonster(x, row * TILE_SIZE, kind);
            setBlock(column, row, tile == TILE_ACIDFISH ? TILE_WATER : TILE_EMPTY);
        } else if (tile == TILE_SPIKES) {
            setBlock(column, row, TILE_HIDDEN_TRAP);
        }
    }
}

void moveForward(int count) {
    for (int i = 0; i < count; i++) {
        if (step < lastViewStep(mapLength)) step++;
        tileScan(step + appletWidth + TILE_SIZE);
    }
}

void setDoor(const std::array<int, 4> &tiles) {
    const int column = door / MAP_ROWS;
    const int row = door % MAP_ROWS;
    const int cells[4][2] = {{column, row}, {column + 1, row}, {column, row + 1}, {column + 1, row + 1}};
    for (int i = 0; i < 4; i++) {
        if (insideMap(cells[i][0], cells[i][1])) mapData[cells[i][0] * MAP_ROWS + cells[i][1]] = tiles[i];
    }
}

int dropToGround(int x, int y) {
    if (x < 0 || x >= TILE_SIZE * mapLength) return y;
    const int column = x / TILE_SIZE;
    for (; y + TILE_SIZE < appletHeight; y++) {
        if (stopsMovement(getBlock(column, std::max((y + TILE_SIZE) / TILE_SIZE, 0)))) break;
    }
    return y;
}
