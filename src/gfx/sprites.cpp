/*
 * Draws the world's moving things by walking the shared tables of platforms, monsters and
 * animations, skipping inactive monsters and animations. An animation uses block tiles, either as
 * one block sliding between two cells or as a picture chosen by its frame.
 */
#include "gfx/sprites.h"

#include "gfx/gfx_sdl.h"
#include "world/actors.h"
#include "world/anims.h"
#include "world/defines.h"
#include "world/map.h"
#include "world/monsters.h"

namespace {

void drawBlock(int n, int x, int y) {
    if (n >= 0 && n < NUM_BLOCKS) blitTile(n, x - step, y);
}

// A moving block: what lies under its two cells, then the block on its way between them.
void drawMovingBlock(const Anim *anim, int dx, int dy) {
    const int cells[2][2] = {{anim->x, anim->y}, {anim->x + dx, anim->y + dy}};
    for (const auto &cell : cells) {
        const int tile = getOriBlock(cell[0], cell[1]);
        // A pushable block in the original map is left out, or it would show at rest as well as
        // moving.
        if (insideMap(cell[0], cell[1]) && tile != TILE_PUSH)
            drawBlock(tile, cell[0] * TILE_SIZE, cell[1] * TILE_SIZE);
    }
    // Each frame moves the block 4 pixels: at frame 2 it is 8 pixels on, halfway across a 16-pixel
    // cell.
    drawBlock(TILE_PUSH, anim->x * TILE_SIZE + dx * 4 * anim->frame,
              anim->y * TILE_SIZE + dy * 4 * anim->frame);
}

} // namespace

void drawPlatform(const Platform *p) {
    drawSprite(p->x, p->y, TILE_PLATFORM);
}

void drawPlatforms() {
    for (int i = 0; i < pcount; ++i)
        drawPlatform(&platforms[i]);
}

void drawMonster(const Monster *m) {
    if (!m->active) return;
    const int picture = monsterPicture(m);
    if (picture >= 0) drawSprite(m->x, m->y, picture);
}

void drawMonsters() {
    for (const Monster &m : monst)
        drawMonster(&m);
}

void drawAnimation(const Anim *anim) {
    const AnimInfo *kind = animInfo(anim->kind);
    if (!anim->active || !kind) return;
    const AnimInfo &info = *kind;
    if (isMovingBlock(info.move)) {
        const CellStep d = moveStep(info.move);
        drawMovingBlock(anim, d.dx, d.dy);
        return;
    }
    if (!info.pictures) return;
    // With 4 ticks per picture and a cycle of 3, frame 14 gives 3 and wraps to 0; a cycle of 0
    // does not wrap.
    int picture = anim->frame / info.pictureTicks;
    if (info.pictureCycle) picture %= info.pictureCycle;
    const int scale = info.atCell ? TILE_SIZE : 1;
    drawBlock(info.pictures[picture], anim->x * scale, anim->y * scale);
}

void drawAnimations() {
    for (const Anim &anim : aos)
        drawAnimation(&anim);
}
