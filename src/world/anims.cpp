#include "world/anims.h"

#include "audio/sound.h"
#include "world/actors.h"
#include "world/defines.h"
#include "world/map.h"

namespace {

constexpr int DEATH_FIGURE_Y = 1250; // where a figure resumes its fall after its death animation

// Puts the block's cell back to what lay under it.
void restoreBackground(int column, int row) {
    int tile = getOriBlock(column, row);
    if (tile == TILE_PUSH) tile = TILE_EMPTY;
    setBlock(column, row, tile);
}

// A block left resting on the one that just moved away comes down after it.
void dropBlockAbove(int column, int row) {
    if (row >= 1 && getBlock(column, row - 1) == TILE_PUSH) {
        startAnim(column * TILE_SIZE, (row - 1) * TILE_SIZE, ANIM_FALL);
    }
}

// A pushed block has moved one cell sideways: it shows there, and falls on without support.
void landSlide(Anim *anim, int dx) {
    const int column = anim->x + dx;
    const int row = anim->y;
    restoreBackground(anim->x, row);
    setBlock(column, row, TILE_PUSH);
    if (row <= 10 && !stopsMovement(getBlock(column, row + 1))) {
        startAnim(column * TILE_SIZE, row * TILE_SIZE, ANIM_FALL);
    }
    anim->active = 0;
    dropBlockAbove(anim->x, row);
}

void landFall(Anim *anim) {
    const int column = anim->x;
    const int row = anim->y;
    restoreBackground(column, row);
    setBlock(column, row + 1, TILE_PUSH);
    if (row > 10 || stopsMovement(getBlock(column, row + 2))) {
        playSFX(SFX_KRACK);
    } else {
        startAnim(column * TILE_SIZE, (row + 1) * TILE_SIZE, ANIM_FALL);
    }
    anim->active = 0;
    dropBlockAbove(column, row);
}

// The first update: a sliding block holds its cell and the next one (a falling block did so
// when it started); a mine leaves water.
void beginMove(Anim *anim, AnimMove move) {
    if (move == AnimMove::flood) setBlock(anim->x, anim->y, TILE_WATER);
    if (move != AnimMove::slideRight && move != AnimMove::slideLeft) return;
    const int next = anim->x + moveStep(move).dx;
    if (insideMap(next, anim->y)) setOriBlock(next, anim->y, getBlock(next, anim->y));
    setBlock(next, anim->y, TILE_BLOCKER);
    setBlock(anim->x, anim->y, TILE_BLOCKER);
}

void land(Anim *anim, AnimMove move) {
    if (move == AnimMove::fall)
        landFall(anim);
    else
        landSlide(anim, moveStep(move).dx);
}

// The death animation has played out: the figure, hidden meanwhile, falls on from far
// below the stage until it is gone.
void releaseFigure(Figure *figure) {
    if (figure && figure->deathAnim != 0) {
        figure->y = DEATH_FIGURE_Y;
        figure->deathAnim = 0;
    }
}

} // namespace

const AnimInfo *animInfo(int kind) {
    return kind >= 1 && kind <= ANIM_KINDS ? &anim_info[kind - 1] : nullptr;
}

bool isMovingBlock(AnimMove move) {
    return move == AnimMove::slideRight || move == AnimMove::slideLeft || move == AnimMove::fall;
}

CellStep moveStep(AnimMove move) {
    switch (move) {
    case AnimMove::slideRight: return {1, 0};
    case AnimMove::slideLeft: return {-1, 0};
    case AnimMove::fall: return {0, 1};
    default: return {0, 0};
    }
}

int startAnim(int x, int y, int kind) {
    // Tile kinds store cells while callers pass pixels, so this only matches positions
    // given the way they are stored.
    for (Anim &anim : aos) {
        if (anim.active && anim.x == x && anim.y == y) {
            setAnimation(&anim, x, y, kind);
            return 0;
        }
    }
    for (Anim &anim : aos) {
        if (!anim.active) {
            setAnimation(&anim, x, y, kind);
            return 1;
        }
    }
    return 0;
}

void setAnimation(Anim *anim, int x, int y, int kind) {
    anim->active = 1;
    anim->frame = 0;
    anim->kind = kind;
    const AnimInfo *info = animInfo(kind);
    const int scale = info && info->atCell ? TILE_SIZE : 1;
    anim->x = x / scale;
    anim->y = y / scale;
    if (info && info->move == AnimMove::fall) {
        // The background remembers what lies under the falling block; both cells block
        // the way until it lands.
        if (anim->y + 1 < MAP_ROWS) setOriBlock(anim->x, anim->y + 1, getBlock(anim->x, anim->y + 1));
        setBlock(anim->x, anim->y, TILE_BLOCKER);
        setBlock(anim->x, anim->y + 1, TILE_BLOCKER);
    }
}

void updateAnimation(Anim *anim, Figure *figure) {
    if (!anim->active) return;
    const int g = anim->frame++;
    const AnimInfo *kind = animInfo(anim->kind);
    if (!kind) return;
    const AnimInfo &info = *kind;
    if (info.tiles) setBlock(anim->x, anim->y, info.tiles[g / info.tileTicks]);
    if (g == 0) beginMove(anim, info.move);
    if (anim->frame != info.length) return;
    if (isMovingBlock(info.move)) {
        land(anim, info.move);
        return;
    }
    switch (info.end) {
    case AnimEnd::stop: anim->active = 0; break;
    case AnimEnd::loop: anim->frame = info.endValue; break;
    case AnimEnd::become:
        anim->kind = info.endValue;
        anim->frame = 0;
        break;
    }
    if (info.releasesFigure) releaseFigure(figure);
}

void updateAnims(Figure *figure) {
    for (Anim &anim : aos)
        updateAnimation(&anim, figure);
}
