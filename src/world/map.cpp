/*
 * Holds the stage grid as two flat arrays of one shape and answers tile and collision questions
 * about it. Pixel queries check their bounds, divide by 16 and read the live cell, and tile
 * numbers become classes through block_type. The bounds checks all rest on mapLength, so while it
 * is 0 no lookup or write reaches the null arrays.
 */
#include "world/map.h"
#include "world/worldstate.h"

#include "world/actors.h"
#include "world/defines.h"

#include <cstddef>
#include <new>

int mapLength = 0;
int *mapData = nullptr;
int *mapOri = nullptr;
// An alias into the world's record, so restoring or clearing that record moves the view too.
int &step = worldNumbers.step;

bool allocMaps(int length) {
    freeMaps();
    if (length <= 0) return false;
    const size_t cells = static_cast<size_t>(length) * MAP_ROWS;
    mapData = new (std::nothrow) int[cells]();
    mapOri = new (std::nothrow) int[cells]();
    if (!mapData || !mapOri) {
        freeMaps();
        return false;
    }
    mapLength = length;
    return true;
}

void freeMaps() {
    delete[] mapData;
    delete[] mapOri;
    mapData = nullptr;
    mapOri = nullptr;
    mapLength = 0;
}

bool insideMap(int column, int row) {
    return column >= 0 && column < mapLength && row >= 0 && row < MAP_ROWS;
}

namespace {

bool insidePos(int x, int y) {
    // Tested on pixels before any division: -1 / 16 is 0, so a point just left of the stage would
    // otherwise read as column 0.
    return x >= 0 && x < TILE_SIZE * mapLength && y >= 0 && y < appletHeight;
}

} // namespace

int getBlock(int column, int row) {
    return insideMap(column, row) ? mapData[column * MAP_ROWS + row] : 0;
}

int getBlockAtPos(int x, int y) {
    return insidePos(x, y) ? getBlock(x / TILE_SIZE, y / TILE_SIZE) : 0;
}

int tileClass(int tile) {
    return tile >= 0 && tile < static_cast<int>(block_type.size()) ? block_type[tile] : BLOCK_SOLID;
}

bool stopsMovement(int tile) {
    const int type = tileClass(tile);
    return type == BLOCK_SOLID || type == BLOCK_PUSHABLE;
}

bool isWaterTile(int tile) {
    return tile == TILE_WATER || tile == TILE_WATER_BUBBLES || tile == TILE_DEEP_WATER ||
           (tile >= TILE_WATER_SURFACE_FIRST && tile <= TILE_WATER_SURFACE_LAST);
}

bool isSolidBlock(int tile) {
    return tileClass(tile) == BLOCK_SOLID;
}

bool isSolidPos(int x, int y) {
    // The sides come before the height, so a point beyond an end is solid even below the stage.
    // Above the top, y becomes 0 and the tile in row 0 decides, so a solid tile there also blocks
    // everything over it.
    if (x < 0 || x >= TILE_SIZE * mapLength) return true;
    if (y >= appletHeight) return false;
    if (y < 0) y = 0;
    return stopsMovement(getBlock(x / TILE_SIZE, y / TILE_SIZE));
}

bool isPushBlock(int tile) {
    return tileClass(tile) == BLOCK_PUSHABLE;
}

bool isPushPos(int x, int y) {
    return insidePos(x, y) && isPushBlock(getBlockAtPos(x, y));
}

int isLeathalPos(int x, int y) {
    if (!insidePos(x, y)) return 0;
    const int tile = getBlockAtPos(x, y);
    return tileClass(tile) == BLOCK_DEADLY ? tile : 0;
}

bool isWet(const Figure *figure) {
    const int x = figure->x + 8;
    const int y = figure->y + 8;
    if (!insidePos(x, y)) return false;
    return isWaterTile(getBlockAtPos(x, y));
}

void setBlock(int column, int row, int tile) {
    if (!insideMap(column, row)) return;
    mapData[column * MAP_ROWS + row] = tile;
    if (tile != TILE_PUSH && tile != TILE_BLOCKER) mapOri[column * MAP_ROWS + row] = tile;
}

int getOriBlock(int column, int row) {
    return insideMap(column, row) ? mapOri[column * MAP_ROWS + row] : 0;
}

void setOriBlock(int column, int row, int tile) {
    if (insideMap(column, row)) mapOri[column * MAP_ROWS + row] = tile;
}
