#include "world/platforms.h"

#include "app/i18n.h"
#include "world/actors.h"
#include "world/defines.h"
#include "world/figure.h"
#include "world/map.h"

namespace {

// Anything but a passable tile stops a platform; outside the stage is empty.
bool blocksPlatform(int column, int row) {
    return tileClass(getBlock(column, row)) != BLOCK_PASSABLE;
}

// Whether a platform on the grid must turn: the stage ends or a tile blocks the next row.
bool wayShut(const Platform *p) {
    if (p->y % TILE_SIZE != 0) return false;
    if (p->dy < 0 ? p->y <= PLATFORM_TOP : p->y >= PLATFORM_BOTTOM) return true;
    return blocksPlatform(p->x / TILE_SIZE, (p->y + TILE_SIZE * p->dy) / TILE_SIZE);
}

// Turns on arriving at a row whose way on is shut. The check before the step catches a
// platform made at the stage's edge or against a wall, which never arrived anywhere; one
// shut in both ways stays where it is.
void move(Platform *p) {
    if (p->dy == 0) return;
    if (wayShut(p)) {
        p->dy = -p->dy;
        if (wayShut(p)) return;
    }
    p->y += p->dy;
    if (wayShut(p)) p->dy = -p->dy;
}

} // namespace

int updatePlatform(Platform *p, Figure *figure) {
    move(p);
    if (!figure->alive || figure->dying) return 0;
    const int fx = figure->x, fy = figure->y, v = figure->vy;
    if (fx > p->x + PLATFORM_REACH || fx <= p->x - PLATFORM_REACH) return 0;

    // The window is the distance the figure falls in this frame.
    if (v > 0 && p->y - v / 4 - TILE_SIZE <= fy && fy <= p->y + v / 4 - TILE_SIZE) return 1;

    // Coming down aligned onto a figure that has ground under it.
    if (fy > p->y && p->dy >= 1 && p->y % TILE_SIZE == 0 && p->y < PLATFORM_BOTTOM &&
        blocksPlatform(p->x / TILE_SIZE, (p->y + 2 * TILE_SIZE) / TILE_SIZE))
        figureDying(figure, TEXT_SMASHED, ANIM_DEATH_CRUSHED);
    return 0;
}

void updatePlatforms(Figure *figure) {
    figure->platform = -1;
    for (int i = 0; i < pcount; ++i)
        if (updatePlatform(&platforms[i], figure)) figure->platform = i;
}
