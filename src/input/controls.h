#pragma once

// Joystick button numbers (the handheld's pad: stick directions 0..7, START 8, SELECT 9,
// A 12, Y 15) and keyboard key numbers (SDL key symbols, -1 for none) of each control.
extern int JUMP_BUTTON, PAUSE_BUTTON, START_BUTTON, SELECT_BUTTON;
extern int UP_BUTTON, DOWN_BUTTON, LEFT_BUTTON, RIGHT_BUTTON;
extern int UP_LEFT_BUTTON, DOWN_LEFT_BUTTON, DOWN_RIGHT_BUTTON, UP_RIGHT_BUTTON;
extern int JUMP_KEY, PAUSE_KEY, START_KEY, SELECT_KEY, UP_KEY, DOWN_KEY, LEFT_KEY, RIGHT_KEY;

// The assignments resetDefaultControls restores.
extern const int DEFAULT_JUMP_BUTTON, DEFAULT_PAUSE_BUTTON, DEFAULT_START_BUTTON, DEFAULT_SELECT_BUTTON;
extern const int DEFAULT_UP_BUTTON, DEFAULT_DOWN_BUTTON, DEFAULT_LEFT_BUTTON, DEFAULT_RIGHT_BUTTON;
extern const int DEFAULT_UP_LEFT_BUTTON, DEFAULT_DOWN_LEFT_BUTTON, DEFAULT_DOWN_RIGHT_BUTTON,
    DEFAULT_UP_RIGHT_BUTTON;
extern const int DEFAULT_JUMP_KEY, DEFAULT_PAUSE_KEY, DEFAULT_START_KEY, DEFAULT_SELECT_KEY;
extern const int DEFAULT_UP_KEY, DEFAULT_DOWN_KEY, DEFAULT_LEFT_KEY, DEFAULT_RIGHT_KEY;

// The fixed volume buttons of the pad; not configurable.
constexpr int VOLUME_UP_BUTTON = 16;
constexpr int VOLUME_DOWN_BUTTON = 17;

// Copies every default into its assignment (all twelve buttons and eight keys).
void resetDefaultControls();

// Hardware volume in percent, 0..100.
extern int _gph_volume;

enum { GPH_VOLUME_APPLY = 0, GPH_VOLUME_DOWN = 1, GPH_VOLUME_UP = 2 };

// Steps the hardware volume (by 1 up to 10, by 2 above), prints the new value and sets the
// sound mixer device's PCM volume where there is one. GPH_VOLUME_APPLY only re-applies.
void GPH_AdjustVolume(int direction);
