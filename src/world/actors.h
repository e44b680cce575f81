#pragma once

// The records of everything that moves in a stage and the fixed slot tables that hold
// them. Behaviour lives with each kind (figure, monsters, platforms, block animations);
// here are only the records and the operations that fill, free and test slots.

#include <array>

// The player figure; one record, owned by the game loop.
struct Figure {
    int x;         // world x of the left edge
    int y;         // world y of the top edge, growing downwards
    int vy;        // quarter pixels per frame, positive downwards; 7 while standing
    int walkCount; // +1 per frame walking right, -1 walking left
    int idleCount; // frames without moving; after the figure's end, the countdown
    int frame;     // block image the figure is drawn with
    int alive;     // in play, also while dying
    int dying;
    int atExit;    // top-left corner reached the open door
    int atDoor;    // top-left corner stands at the closed door
    int jumpLatch; // set from a jump until the jump control is released
    int bounce;    // set by a stomp on a monster
    int onTrapdoor;
    int trapdoorX; // world position of that trapdoor cell
    int trapdoorY;
    int platform;  // index of the carrying platform, -1 for none
    int deathAnim; // animation kind showing the figure's death, 0 for none

    bool operator==(const Figure &) const = default;
};

struct Monster {
    int x;
    int y;
    int dx;        // pixels per frame; 0 while stunned
    int savedDx;   // the skull's dx when it was stunned
    int fallCount; // gravity counter: falls fallCount / 3 pixels per frame
    int timer;     // frames since creation or the last stomp
    int kind;      // MASKY .. SKULL, or 7
    int active;
    int stompable;
    int stompCount; // times the skull was stomped

    bool operator==(const Monster &) const = default;
};

struct Platform {
    int x; // never changes
    int y;
    int dy; // +1 moving down, -1 moving up

    bool operator==(const Platform &) const = default;
};

struct Anim {
    int x;     // tile column for kinds 1..13, world pixels for the death kinds
    int y;     // tile row for kinds 1..13, world pixels for the death kinds
    int frame; // updates done so far
    int kind;
    int active;

    bool operator==(const Anim &) const = default;
};

constexpr int MAX_MONSTERS = 32;
constexpr int MAX_PLATFORMS = 64;
constexpr int MAX_ANIMS = 16;

extern std::array<Monster, MAX_MONSTERS> monst;
extern std::array<Platform, MAX_PLATFORMS> platforms;
extern int &pcount; // platforms in use: entries 0 .. pcount - 1 (in worldstate.h's record)
extern std::array<Anim, MAX_ANIMS> aos;

// Puts the figure into play at (x, y) with the idle picture and its state cleared;
// trapdoorX, trapdoorY and platform keep their values.
void placeFigure(Figure *figure, int x, int y);
bool haveMadeit(const Figure *figure);
// In play and not dying: only then can the player pause.
bool isActive(const Figure *figure);

// Fills one monster slot as a fresh monster of that kind; returns 1.
int setMonster(Monster *monster, int x, int y, int kind);
// Fills the first free slot; 0 when all are busy (nothing is created).
int startMonster(int x, int y, int kind);
// Frees every slot; the other fields keep their values until the slot is reused.
void killMonsters();
void clearAnims();
