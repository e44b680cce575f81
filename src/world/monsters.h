#pragma once

// Monsters: walking, turning at walls, falling, meeting the figure (a stomp from above,
// or the figure's death), leaving the neighbourhood of the view, and which picture shows each.

struct Figure;
struct Monster;

constexpr int STOMP_POINTS = 3;
constexpr int MASKY_STUN_FRAMES = 120; // a stunned masky is gone when its timer gets here
constexpr int SKULL_STUN_FRAMES = 225; // a stunned skull wakes after this
constexpr int WINGEDEYE_HIT_FRAMES = 12;
constexpr int BEHIND_VIEW = 250;   // removed this far left of the view's left edge
constexpr int AHEAD_OF_VIEW = 500; // ... or this far right of it
constexpr int FALLEN_OUT_Y = 200;

// One frame of one monster; viewStep is the view position. Nothing for a free slot.
void updateMonster(Monster *monster, Figure *figure, int viewStep);
// Every slot in order, with the current view position.
void updateMonsters(Figure *figure);

// The block image showing the monster now, -1 for none (a stunned masky blinks).
int monsterPicture(const Monster *monster);
