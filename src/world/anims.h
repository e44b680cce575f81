#pragma once

// Block animations: the short-lived effects of the stage (crumbling, flashing, traps,
// closing passages, the checkpoint flag, sliding and falling blocks, explosions) and the
// figure's death animations. Most kinds work by writing tiles into the maps at fixed
// frames; the moving blocks, explosions and deaths also draw pictures of their own.

struct Anim;
struct Figure;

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

void drawAnimation(const Anim *anim);
void drawAnimations();
