#pragma once

// Block animations: the short-lived effects of the stage (crumbling, flashing, traps,
// closing passages, the checkpoint flag, sliding and falling blocks, explosions) and the
// figure's death animations. Most kinds work by writing tiles into the maps at fixed
// frames; the moving blocks, explosions and deaths also have pictures of their own, which
// the scene draws (gfx/sprites).

#include "world/defines.h"

struct Anim;
struct Figure;

// The record of a kind; null for a number that is no kind.
const AnimInfo *animInfo(int kind);

// Whether the kind moves a pushable block, and by which cell step.
struct CellStep {
    int dx, dy;
};
bool isMovingBlock(AnimMove move);
CellStep moveStep(AnimMove move);

// Starts an animation of `kind` at pixel (x, y) (for the death kinds, the figure's
// position). An active slot whose stored position equals (x, y) as passed is restarted
// instead (result 0); otherwise the first free slot is taken (result 1). With all slots
// busy nothing starts (result 0).
int startAnim(int x, int y, int kind);
// Fills one slot: tile kinds store the cell of (x, y), death kinds the pixels. A falling
// block at once claims its cell and the one below.
void setAnimation(Anim *anim, int x, int y, int kind);

// One frame of one slot; the death kinds hand the figure back to its fall when they end.
void updateAnimation(Anim *anim, Figure *figure);
void updateAnims(Figure *figure);
