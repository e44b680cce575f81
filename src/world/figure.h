#pragma once

// The player figure: one frame of walking, jumping, falling, riding, touching the map and
// scrolling the view, and the two ways its life ends.

struct Figure;

// Walking memory: after a direction is released the figure walks on in it until x is a
// multiple of 8.
extern int &last_right;
extern int &last_left;
// Consecutive frames of pushing against a block; it moves on the 4th.
extern int &pushForce;

constexpr int WALK_SPEED = 2;
constexpr int CRAWL_SPEED = 1;
constexpr int JUMP_SPEED = -21; // vy at the start of a jump, quarter pixels per frame
constexpr int BOUNCE_SPEED = -7;
constexpr int STAND_SPEED = 7; // vy while standing: one pixel into the floor each frame
constexpr int HOP_SPEED = -16; // vy of a death without animation: a hop, then the fall
constexpr int PUSH_FRAMES = 4;
constexpr int IDLE_FRAMES = 500; // frames without moving before the idle picture
constexpr int scrollOne = 200;   // x - step beyond which the view scrolls 1 pixel a frame
constexpr int scrollTwo = 230;   // ... and 2
constexpr int FALL_OUT_Y = 250;
constexpr int GONE_Y = 2500; // a dying figure below this has left play
constexpr int END_COUNTDOWN = 180;

// v rounded down to a multiple of the tile size: the top-left corner of the cell of a
// coordinate, also for coordinates above or left of the stage.
constexpr int tileFloor(int v) {
    return v & ~15;
}

// One frame of the figure; the flags are the held controls, viewStep the view position at
// the start of the frame.
void walk(Figure *figure, int left, int right, int jump, int crawl, int viewStep);

// Ends the figure at once (fall, time up): out of play with the countdown running and
// the text (an index of the text table) as the message; no sound. kind > 0 starts that
// block animation at the figure unless a death animation already runs.
void killFigure(Figure *figure, int text, int kind);

// Starts the dying sequence with the text (an index of the text table) and the death
// animation kind; kind <= 0 makes the figure hop up and fall out of the stage instead.
// Nothing when it is already dying.
void figureDying(Figure *figure, int text, int kind);
