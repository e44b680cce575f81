#pragma once

// The stage grid: a live map (what collision, pickups and drawing see) and a background
// map (what lies under a moving block), both column-major with 12 rows: cell (c, r) is
// element c * 12 + r. Positions are world pixels unless a name says column and row.

struct Figure;

constexpr int MAP_ROWS = 12;
constexpr int TILE_SIZE = 16;
constexpr int appletWidth = 320;  // the view
constexpr int appletHeight = 192; // the play field: 12 rows

extern int mapLength; // columns of the loaded stage
extern int *mapData;  // live map, mapLength * 12 cells
extern int *mapOri;   // background map, same shape
extern int &step;     // world x of the view's left edge; only grows during a stage (worldstate.h)

// Replaces both maps with mapLength * 12 empty cells; false (and no maps) when the memory
// cannot be had.
bool allocMaps(int length);
// Releases both maps; mapLength becomes 0.
void freeMaps();

bool insideMap(int column, int row);

// Live tile at (column, row), 0 outside the stage.
int getBlock(int column, int row);
// Live tile at pixel (x, y), 0 outside the stage.
int getBlockAtPos(int x, int y);
// The class of a tile (BLOCK_*); a number with no class of its own counts as solid.
int tileClass(int tile);
// Solid, or a pushable block: what stands in the way and what bears weight.
bool stopsMovement(int tile);
// Tiles of the water a figure can swim and drown in.
bool isWaterTile(int tile);
bool isSolidBlock(int tile);
// The collision test: the stage's ends are walls that reach up without end, below the
// stage is open, pushable blocks are solid.
bool isSolidPos(int x, int y);
bool isPushBlock(int tile);
bool isPushPos(int x, int y);
// The deadly tile at (x, y), so callers can tell a mine from spikes; 0 when not deadly.
int isLeathalPos(int x, int y);
// The figure's centre is in water.
bool isWet(const Figure *figure);

// Writes the live map, and the background map too unless the tile is a pushable block or
// the blocker (those only sit on top of what is there). Nothing outside the stage.
void setBlock(int column, int row, int tile);
// The background map at (column, row): 0 outside the stage.
int getOriBlock(int column, int row);
// Writes the background map only; nothing outside the stage.
void setOriBlock(int column, int row, int tile);
