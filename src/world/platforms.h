#pragma once

// Moving platforms: one-tile lifts going up and down their column at a pixel a frame,
// turning at the top and bottom of the stage and at any tile that is not passable. They
// carry a figure that lands on them and crush one they come down on.

struct Figure;
struct Platform;

constexpr int PLATFORM_TOP = 0;      // y where a rising platform turns
constexpr int PLATFORM_BOTTOM = 176; // y where a sinking platform turns: the bottom row
constexpr int PLATFORM_REACH = 12;   // how far beside the platform the figure still meets it

// Moves the platform one frame and meets the figure; 1 when the figure stands on it.
int updatePlatform(Platform *platform, Figure *figure);
// Every platform in order; the figure's platform becomes the last one carrying it, or -1.
void updatePlatforms(Figure *figure);
