/*
 * Moves each active monster one frame, lets it meet the figure and chooses its picture.
 * updateMonster walks or turns it, applies gravity and then checks contact, so contact is judged
 * at the new position. A stomp clears dx, which makes the monster harmless, and restarts timer,
 * which then decides when it vanishes or walks again.
 */
#include "world/monsters.h"

#include "audio/sound.h"
#include "world/actors.h"
#include "world/defines.h"
#include "world/figure.h"
#include "world/map.h"
#include "world/pickups.h"

namespace {

bool flies(int kind) {
    return kind == WINGEDEYE || kind == WINGEDEYE_HIT || kind == ACIDFISH;
}

void walkOn(Monster *m) {
    if (m->dx < 0) {
        const int nx = m->x + m->dx;
        if (!isSolidPos(nx, m->y) && !isSolidPos(nx, m->y + 15)) {
            m->x = nx;
            return;
        }
    } else if (!isSolidPos(m->x + TILE_SIZE, m->y) && !isSolidPos(m->x + TILE_SIZE, m->y + 15)) {
        m->x += m->dx;
        return;
    }
    m->dx = -m->dx;
}

// A walking skull on the grid steps over a one-tile gap: it keeps its height while the
// tile ahead is free and the one diagonally ahead below holds it.
bool skullBridgesGap(const Monster *m) {
    // A skull exactly over a one-tile gap finds no ground under either foot; one step further a
    // foot reaches the next tile and the ordinary ground test holds it again.
    if (m->kind != SKULL || m->dx == 0 || m->x % TILE_SIZE != 0 || m->y % TILE_SIZE != 0) return false;
    const int aheadX = m->dx < 0 ? m->x - 1 : m->x + TILE_SIZE;
    return !isSolidPos(aheadX, m->y) && isSolidPos(aheadX, m->y + TILE_SIZE);
}

void applyGravity(Monster *m) {
    const bool unsupported = !isSolidPos(m->x, m->y + TILE_SIZE) && !isSolidPos(m->x + 15, m->y + TILE_SIZE);
    if (unsupported && !skullBridgesGap(m)) {
        // From a fallCount of 3 the fall is 1 pixel a frame for three frames, then 2 pixels for
        // three, and so on.
        m->y += m->fallCount / 3;
        m->fallCount += 1;
    } else {
        m->y = tileFloor(m->y);
        m->fallCount = 3;
    }
}

void stomp(Monster *m, Figure *figure) {
    switch (m->kind) {
    case MASKY:
        m->timer = 0;
        m->dx = 0;
        playSFX(SFX_BLUBB);
        addScore(STOMP_POINTS);
        break;
    case WINGEDEYE:
        playSFX(SFX_BAT);
        m->dx = 0;
        m->kind = WINGEDEYE_HIT;
        m->timer = 0;
        addScore(STOMP_POINTS);
        break;
    case SKULL:
        playSFX(SFX_KLACK);
        // Kept before dx is cleared, since the skull later wakes walking the other way, with
        // -savedDx.
        m->savedDx = m->dx;
        m->dx = 0;
        m->timer = 0;
        m->stompCount += 1;
        if (m->stompCount == 1) addScore(STOMP_POINTS);
        break;
    default: break;
    }
    figure->bounce = 1;
}

// Only a moving monster is dangerous, and only one that can be stomped stops a falling
// figure; otherwise touching it is deadly.
void meetFigure(Monster *m, Figure *figure) {
    if (!figure->alive || figure->dying || m->dx == 0) return;
    const int fx = figure->x, fy = figure->y;
    // With the monster at (100, 80) a stomp takes x 85 to 116 and y 65 to 79, deadly contact x 88
    // to 113 and y 71 to 90. The two overlap, so the stomp has to be tried first.
    if (m->x - 16 < fx && fx <= m->x + 16 && m->y - 16 < fy && fy <= m->y - 1 && figure->vy > STAND_SPEED &&
        m->stompable == 1) {
        stomp(m, figure);
    } else if (m->x - 13 < fx && fx <= m->x + 13 && m->y - 10 < fy && fy <= m->y + 10) {
        figureDying(figure, REASONS[m->kind - 1], DEATH_ANIM[m->kind - 1]);
        playSFX(SFX_AJ);
    }
}

} // namespace

void updateMonster(Monster *m, Figure *figure, int viewStep) {
    if (!m->active) return;
    m->timer += 1;

    if (isSolidPos(m->x + 8, m->y + 8)) {
        m->active = 0; // crushed by a block, or pushed out of the stage; the frame goes on
    } else if (m->dx != 0 && m->y % TILE_SIZE == 0) {
        walkOn(m);
    } else if (m->kind == MASKY && m->timer == MASKY_STUN_FRAMES) {
        m->active = 0;
    }

    if (!flies(m->kind)) applyGravity(m);
    meetFigure(m, figure);

    // Runs after meetFigure, so a waking skull cannot hurt the figure until the next frame.
    if (m->kind == SKULL && m->timer > SKULL_STUN_FRAMES && m->dx == 0) m->dx = -m->savedDx;
    if (m->kind == WINGEDEYE_HIT && m->timer >= WINGEDEYE_HIT_FRAMES) m->active = 0;
    // At view position 1000, monsters from x 750 to 1500 stay.
    if (m->x + BEHIND_VIEW < viewStep || viewStep < m->x - AHEAD_OF_VIEW || m->y > FALLEN_OUT_Y)
        m->active = 0;
}

void updateMonsters(Figure *figure) {
    for (Monster &m : monst)
        updateMonster(&m, figure, step);
}

int monsterPicture(const Monster *m) {
    switch (m->kind) {
    case MASKY:
        if (m->dx != 0) return blobbas[(m->timer / 6) % 4];
        // Stunned: blinks for the last part of its time.
        return (m->timer <= 63 || (m->timer & 8) != 0) ? 12 : -1;
    case BEETLE: return 14 + m->dx + (m->timer / 8) % 2;
    case WINGEDEYE: return bat[(m->timer / 6) % 4];
    case WINGEDEYE_HIT: return 35 + m->timer / 4;
    case ACIDFISH: return 54 + m->dx + (m->timer / 15) % 2;
    case SKULL:
        if (m->dx > 0) return 121 + (m->timer % 16) / 4;
        if (m->dx < 0) return 144 - (m->timer % 16) / 4;
        return m->timer <= 185 ? 125 : 126;
    default: return 20;
    }
}
