#include "world/anims.h"

#include "audio/sound.h"
#include "gfx/gfx_sdl.h"
#include "world/actors.h"
#include "world/defines.h"
#include "world/map.h"

namespace {

constexpr int DEATH_FIGURE_Y = 1250; // where a figure resumes its fall after its death animation

bool isTileKind(int kind) {
    return kind >= ANIM_BREAK && kind <= ANIM_EXPLODE;
}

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

// The death animation has played out: the figure, hidden meanwhile, falls on from far
// below the stage until it is gone.
void releaseFigure(Figure *figure) {
    if (figure && figure->deathAnim != 0) {
        figure->y = DEATH_FIGURE_Y;
        figure->deathAnim = 0;
    }
}

void drawBlock(int n, int x, int y) {
    if (n >= 0 && n < NUM_BLOCKS) blitTile(n, x - step, y);
}

// A moving block: what lies under its two cells, then the block on its way between them.
void drawMovingBlock(const Anim *anim, int dx, int dy) {
    const int cells[2][2] = {{anim->x, anim->y}, {anim->x + dx, anim->y + dy}};
    for (const auto &cell : cells) {
        const int tile = getOriBlock(cell[0], cell[1]);
        if (insideMap(cell[0], cell[1]) && tile != TILE_PUSH)
            drawBlock(tile, cell[0] * TILE_SIZE, cell[1] * TILE_SIZE);
    }
    drawBlock(TILE_PUSH, anim->x * TILE_SIZE + dx * 4 * anim->frame,
              anim->y * TILE_SIZE + dy * 4 * anim->frame);
}

} // namespace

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
    anim->x = isTileKind(kind) ? x / TILE_SIZE : x;
    anim->y = isTileKind(kind) ? y / TILE_SIZE : y;
    if (kind == ANIM_FALL) {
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
    const int column = anim->x;
    const int row = anim->y;
    switch (anim->kind) {
    case ANIM_BREAK:
    case ANIM_CRUMBLE:
        setBlock(column, row, krack[(anim->kind - 1) * 8 + g / 8]);
        if (g / 8 > 4) anim->active = 0;
        break;
    case ANIM_TILE12:
        setBlock(column, row, 12);
        if (g >= 1) anim->active = 0;
        break;
    case ANIM_TRAP:
        setBlock(column, row, trap[g / 2]);
        if (g / 2 > 2) anim->active = 0;
        break;
    case ANIM_SHINE:
        setBlock(column, row, shine[g / 2]);
        if (g / 2 > 3) anim->active = 0;
        break;
    case ANIM_TRAPDOOR:
        setBlock(column, row, 89 - 20 * (g / 4));
        if (g / 4 > 0) anim->active = 0;
        break;
    case ANIM_CHECKPOINT:
        setBlock(column, row, TILE_CHECKPOINT + g / 3 / 2);
        if (g / 3 > 4) anim->active = 0;
        break;
    case ANIM_REMOVE:
        setBlock(column, row, TILE_EMPTY);
        anim->active = 0;
        break;
    case ANIM_SLIDE_RIGHT:
    case ANIM_SLIDE_LEFT: {
        const int dx = anim->kind == ANIM_SLIDE_RIGHT ? 1 : -1;
        if (g == 0) {
            if (insideMap(column + dx, row)) setOriBlock(column + dx, row, getBlock(column + dx, row));
            setBlock(column + dx, row, TILE_BLOCKER);
            setBlock(column, row, TILE_BLOCKER);
        } else if (g == 3) {
            landSlide(anim, dx);
        }
        break;
    }
    case ANIM_FALL:
        if (g == 3) landFall(anim);
        break;
    case ANIM_EXPLODE:
        if (g == 0) setBlock(column, row, TILE_WATER);
        if (anim->frame / 4 > 7) anim->active = 0;
        break;
    case ANIM_DEATH_SUICIDE:
    case ANIM_DEATH_DROWNED:
    case ANIM_DEATH_EXPLODE:
    case ANIM_DEATH_DEAD:
    case ANIM_DEATH_SLASH:
        if (anim->frame == 64) {
            if (anim->kind == ANIM_DEATH_SUICIDE) {
                anim->frame = 23; // the last pictures loop until the slot is cleared
            } else if (anim->kind == ANIM_DEATH_DROWNED) {
                anim->kind = ANIM_DROWNED_LOOP;
                anim->frame = 0;
            } else {
                anim->active = 0;
            }
            releaseFigure(figure);
        }
        break;
    case ANIM_DEATH_CRUSHED:
        if (anim->frame == 32) {
            anim->active = 0;
            releaseFigure(figure);
        }
        break;
    default: break; // ANIM_IDLE and the drowned loop only count frames
    }
}

void updateAnims(Figure *figure) {
    for (Anim &anim : aos)
        updateAnimation(&anim, figure);
}

void drawAnimation(const Anim *anim) {
    if (!anim->active) return;
    const int frame = anim->frame;
    switch (anim->kind) {
    case ANIM_SLIDE_RIGHT: drawMovingBlock(anim, 1, 0); break;
    case ANIM_SLIDE_LEFT: drawMovingBlock(anim, -1, 0); break;
    case ANIM_FALL: drawMovingBlock(anim, 0, 1); break;
    case ANIM_EXPLODE: drawBlock(explode[frame / 4], anim->x * TILE_SIZE, anim->y * TILE_SIZE); break;
    case ANIM_DEATH_SUICIDE: drawBlock(death_suicide[frame / 8], anim->x, anim->y); break;
    case ANIM_DEATH_CRUSHED: drawBlock(death_crushed[frame / 4], anim->x, anim->y); break;
    case ANIM_DEATH_DROWNED: drawBlock(death_drowned[frame / 8], anim->x, anim->y); break;
    case ANIM_DEATH_EXPLODE: drawBlock(death_explode[frame / 8], anim->x, anim->y); break;
    case ANIM_DEATH_DEAD: drawBlock(death_dead[frame / 8], anim->x, anim->y); break;
    case ANIM_DEATH_SLASH: drawBlock(death_slash[frame / 8], anim->x, anim->y); break;
    case ANIM_DROWNED_LOOP: drawBlock(death_drowned2[frame / 16 % 4], anim->x, anim->y); break;
    default: break; // the tile kinds show through the map
    }
}

void drawAnimations() {
    for (const Anim &anim : aos)
        drawAnimation(&anim);
}
