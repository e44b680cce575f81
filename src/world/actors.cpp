/*
 * Holds the fixed slot tables and resets their records. A monster or animation slot is taken while
 * its active flag is set, so freeing one just clears the flag. Platforms have no flag; pcount
 * bounds them.
 */
#include "world/actors.h"
#include "world/worldstate.h"

#include "world/defines.h"

std::array<Monster, MAX_MONSTERS> monst;
std::array<Platform, MAX_PLATFORMS> platforms;
int &pcount = worldNumbers.pcount;
std::array<Anim, MAX_ANIMS> aos;

void placeFigure(Figure *figure, int x, int y) {
    figure->x = x;
    figure->y = y;
    figure->alive = 1;
    figure->frame = TILE_IDLE_FIGURE;
    figure->vy = 0;
    figure->walkCount = 0;
    figure->idleCount = 0;
    figure->dying = 0;
    figure->atExit = 0;
    figure->atDoor = 0;
    figure->jumpLatch = 0;
    figure->bounce = 0;
    figure->onTrapdoor = 0;
    figure->deathAnim = 0;
}

bool haveMadeit(const Figure *figure) {
    return figure->alive && figure->atExit;
}

bool isActive(const Figure *figure) {
    return figure->alive && !figure->dying;
}

int setMonster(Monster *monster, int x, int y, int kind) {
    monster->x = x;
    monster->y = y;
    monster->kind = kind;
    monster->dx = -1;
    monster->fallCount = 0;
    monster->timer = 0;
    monster->stompCount = 0;
    monster->active = 1;
    // A skull starts at twice the others' speed. Only here is savedDx written, so other kinds keep
    // whatever the slot's previous monster left there.
    if (kind == SKULL) {
        monster->dx = -2;
        monster->savedDx = -2;
    }
    monster->stompable = (kind == MASKY || kind == WINGEDEYE || kind == SKULL) ? 1 : 0;
    return 1;
}

int startMonster(int x, int y, int kind) {
    for (Monster &monster : monst) {
        if (!monster.active) return setMonster(&monster, x, y, kind);
    }
    return 0;
}

void killMonsters() {
    for (Monster &monster : monst)
        monster.active = 0;
}

void clearAnims() {
    // The map is untouched: cells a block in motion turned into TILE_BLOCKER stay so, since only
    // its landing replaces them.
    for (Anim &anim : aos)
        anim.active = 0;
}
