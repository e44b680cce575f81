#pragma once

// The world's sprites as the scene draws them, between the two tile planes: platforms,
// monsters and the pictures of block animations, each at its place in the view.

struct Anim;
struct Monster;
struct Platform;

void drawPlatform(const Platform *platform);
void drawPlatforms();

// The monster's picture; nothing for a free slot.
void drawMonster(const Monster *monster);
void drawMonsters();

// A moving block with what lies under its two cells, an explosion or a death; the other
// kinds show through the map. Nothing for a free slot.
void drawAnimation(const Anim *anim);
void drawAnimations();
