#pragma once

// Runs the world the way the play loop does, for the tests of the figure, pickups,
// monsters and platforms.

#include "base/gamestate.h"
#include "world/actors.h"
#include "world/anims.h"
#include "world/defines.h"
#include "world/figure.h"
#include "world/loader.h"
#include "world/map.h"
#include "world/monsters.h"
#include "world/platforms.h"

struct Controls {
    int left = 0, right = 0, jump = 0, crawl = 0;
};
inline constexpr Controls STILL{};
inline constexpr Controls LEFT{1, 0, 0, 0};
inline constexpr Controls RIGHT{0, 1, 0, 0};
inline constexpr Controls JUMP{0, 0, 1, 0};
inline constexpr Controls CRAWL_RIGHT{0, 1, 0, 1};

// Empties every slot and tally the actors touch, as a new game does.
inline void resetActors() {
    resetWorld();
    resetGameValues();
}

// A figure in play at (x, y), standing (vy 7) and carried by nothing.
inline Figure figureAt(int x, int y) {
    Figure figure{};
    placeFigure(&figure, x, y);
    figure.vy = STAND_SPEED;
    figure.platform = -1;
    return figure;
}

// One frame of play: block animations, monsters, platforms, then the figure.
inline void playFrame(Figure *figure, Controls c = STILL) {
    updateAnims(figure);
    updateMonsters(figure);
    updatePlatforms(figure);
    walk(figure, c.left, c.right, c.jump, c.crawl, step);
}

inline void playFrames(Figure *figure, int count, Controls c = STILL) {
    for (int i = 0; i < count; ++i)
        playFrame(figure, c);
}

// Slots of the animation table running that kind.
inline int animsOfKind(int kind) {
    int count = 0;
    for (const Anim &a : aos)
        count += a.active && a.kind == kind;
    return count;
}

// The first running animation of that kind, or null.
inline const Anim *findAnim(int kind) {
    for (const Anim &a : aos)
        if (a.active && a.kind == kind) return &a;
    return nullptr;
}

// Takes every animation slot, so that no animation can start.
inline void fillAnims() {
    for (Anim &a : aos)
        a = Anim{-100, -100, 0, ANIM_IDLE, 1};
}
