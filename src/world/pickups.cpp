#include "world/pickups.h"

#include "audio/sound.h"
#include "base/gamestate.h"
#include "world/actors.h"
#include "world/anims.h"
#include "world/defines.h"
#include "world/figure.h"
#include "world/loader.h"
#include "world/map.h"

namespace {

// Adds n points; whether a new hundred was reached. A full score takes nothing.
bool raiseScore(int n) {
    if (score > MAX_SCORE - 1) return false;
    const int old = score;
    score = score + n > MAX_SCORE ? MAX_SCORE : score + n;
    return score / 100 > old / 100;
}

} // namespace

void addScore(int n) {
    if (raiseScore(n)) addLife();
}

int addScore2(int n, int grant) {
    if (!raiseScore(n)) return 0;
    if (grant) addLife();
    return 1;
}

void addLife() {
    if (lives >= MAX_LIVES) return;
    playSFX(SFX_TADA);
    lives += 1;
}

void eatStar(Figure *figure) {
    addScore(1);
    stars -= 1;
    if (stars != 0) return;
    playSFX(SFX_KLACK);
    setDoor(door_open); // the background map keeps the shut door
    figure->atDoor = 0;
}

void collectItem(Figure *figure, int x, int y) {
    const int cellX = tileFloor(x), cellY = tileFloor(y);
    switch (getBlockAtPos(x, y)) {
    case TILE_LIFE:
        if (startAnim(cellX, cellY, ANIM_REMOVE) == 1) addLife();
        break;
    case TILE_STAR:
        // With every animation slot busy the ring stays for a later frame; counting it now
        // would count it again on every frame it is touched.
        if (startAnim(cellX, cellY, ANIM_REMOVE) != 1) break;
        playSFX(SFX_CHEW);
        eatStar(figure);
        break;
    case TILE_BONUS:
        setBlock(x / TILE_SIZE, y / TILE_SIZE, TILE_BONUS_TAKEN);
        playSFX(SFX_CHEW);
        addScore(BONUS_POINTS);
        break;
    default: break;
    }
}
