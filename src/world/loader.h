#pragma once

// Stage loading, the column scanner that turns monster markers into monsters as columns
// come into reach, and the scroll step of the view.

#include "world/stagefile.h"

#include <array>

// The loader's numbers, in the world's record (worldstate.h).
extern int &door;       // map index (column * 12 + row) of the exit door's top-left cell
extern int &stars0;     // stars counted at load
extern int &stars;      // stars still to collect; may go below 0
extern int &checkpoint; // 1 once a checkpoint was taken in this stage

// Loads stage `name` of the maps archive, or "maps/test.bin" when name is null. A stage
// that cannot be read or cannot be played ends the program with "Can't load file".
void loadLevel(const char *name);

// Builds the world from a parsed stage (the maps, start, door, stars, platforms and the
// first view). False when the stage cannot be played: stars but no door of its own, or no
// memory for the maps.
bool enterStage(const Stage &stage);

// The world as a new game finds it: no rings, no checkpoint, the view at the stage's
// start, nothing moving, no push building up, and a full clock and air.
void resetWorld();
// The world's side of a stage start before the stage is loaded: a full clock and air, and
// nothing left moving from before.
void clearStageWorld();

// Whether a tile of stage `stageLevel` marks the start (taken out of the map at load); the
// idle figure is scenery in the title stage.
bool isStartMarker(int tile, int stageLevel);
// The furthest the view's left edge scrolls in a stage of that many columns.
int lastViewStep(int columns);

void setStart(int x, int y, int f);
// Scans the column holding world x: monster markers become monsters, spikes become
// hidden traps.
void tileScan(int x);
// count scroll steps of the view, each scanning the column 16 pixels beyond its right edge.
void moveForward(int count);

// Writes the four door cells (top-left, top-right, bottom-left, bottom-right) into the
// live map; cells that would lie outside the stage are left out.
void setDoor(const std::array<int, 4> &tiles);

// The y at which a figure dropped at (x, y) comes to rest on the ground of its column. A
// column without ground lets it drop only to the bottom edge of the stage, from where it
// falls out.
int dropToGround(int x, int y);
