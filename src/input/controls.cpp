/*
 * Holds the live button and key assignments as globals that start from their defaults, and the
 * volume passed to the mixer device. loadConfig and dumpConfig reach seven of the controls through
 * pointers to these variables; select and the diagonals are not in the settings file. A reset
 * after loading therefore overwrites what the file supplied.
 */
#include "input/controls.h"

#include "audio/volume.h"

#include <algorithm>
#include <cstdio>

const int DEFAULT_JUMP_BUTTON = 12;  // A
const int DEFAULT_PAUSE_BUTTON = 15; // Y
const int DEFAULT_START_BUTTON = 8;
const int DEFAULT_SELECT_BUTTON = 9;
// The directions run counterclockwise from up: 0 up, 1 up-left, 2 left, 3 down-left, 4 down, 5
// down-right, 6 right, 7 up-right.
const int DEFAULT_UP_BUTTON = 0;
const int DEFAULT_DOWN_BUTTON = 4;
const int DEFAULT_LEFT_BUTTON = 2;
const int DEFAULT_RIGHT_BUTTON = 6;
const int DEFAULT_UP_LEFT_BUTTON = 1;
const int DEFAULT_DOWN_LEFT_BUTTON = 3;
const int DEFAULT_DOWN_RIGHT_BUTTON = 5;
const int DEFAULT_UP_RIGHT_BUTTON = 7;
// No key; loadConfig stores the same -1 for a control without a key line.
const int DEFAULT_JUMP_KEY = -1;
const int DEFAULT_PAUSE_KEY = 9;    // Tab
const int DEFAULT_START_KEY = 13;   // Return
const int DEFAULT_SELECT_KEY = 100; // d
const int DEFAULT_UP_KEY = 273;     // cursor keys
const int DEFAULT_DOWN_KEY = 274;
// The codes put right before left, unlike the order of the names here.
const int DEFAULT_LEFT_KEY = 276;
const int DEFAULT_RIGHT_KEY = 275;

int JUMP_BUTTON = DEFAULT_JUMP_BUTTON;
int PAUSE_BUTTON = DEFAULT_PAUSE_BUTTON;
int START_BUTTON = DEFAULT_START_BUTTON;
int SELECT_BUTTON = DEFAULT_SELECT_BUTTON;
int UP_BUTTON = DEFAULT_UP_BUTTON;
int DOWN_BUTTON = DEFAULT_DOWN_BUTTON;
int LEFT_BUTTON = DEFAULT_LEFT_BUTTON;
int RIGHT_BUTTON = DEFAULT_RIGHT_BUTTON;
int UP_LEFT_BUTTON = DEFAULT_UP_LEFT_BUTTON;
int DOWN_LEFT_BUTTON = DEFAULT_DOWN_LEFT_BUTTON;
int DOWN_RIGHT_BUTTON = DEFAULT_DOWN_RIGHT_BUTTON;
int UP_RIGHT_BUTTON = DEFAULT_UP_RIGHT_BUTTON;
int JUMP_KEY = DEFAULT_JUMP_KEY;
int PAUSE_KEY = DEFAULT_PAUSE_KEY;
int START_KEY = DEFAULT_START_KEY;
int SELECT_KEY = DEFAULT_SELECT_KEY;
int UP_KEY = DEFAULT_UP_KEY;
int DOWN_KEY = DEFAULT_DOWN_KEY;
int LEFT_KEY = DEFAULT_LEFT_KEY;
int RIGHT_KEY = DEFAULT_RIGHT_KEY;

// A level from 0 to 100, saved and loaded with the settings.
int _gph_volume = 50;

namespace {

// Every assignment with its default, for the reset.
struct Assignment {
    int *control;
    const int *fallback;
};
// A control missing from this table would keep its current value on a reset.
const Assignment assignments[] = {
    {&JUMP_BUTTON, &DEFAULT_JUMP_BUTTON},
    {&PAUSE_BUTTON, &DEFAULT_PAUSE_BUTTON},
    {&START_BUTTON, &DEFAULT_START_BUTTON},
    {&SELECT_BUTTON, &DEFAULT_SELECT_BUTTON},
    {&UP_BUTTON, &DEFAULT_UP_BUTTON},
    {&DOWN_BUTTON, &DEFAULT_DOWN_BUTTON},
    {&LEFT_BUTTON, &DEFAULT_LEFT_BUTTON},
    {&RIGHT_BUTTON, &DEFAULT_RIGHT_BUTTON},
    {&UP_LEFT_BUTTON, &DEFAULT_UP_LEFT_BUTTON},
    {&DOWN_LEFT_BUTTON, &DEFAULT_DOWN_LEFT_BUTTON},
    {&DOWN_RIGHT_BUTTON, &DEFAULT_DOWN_RIGHT_BUTTON},
    {&UP_RIGHT_BUTTON, &DEFAULT_UP_RIGHT_BUTTON},
    {&JUMP_KEY, &DEFAULT_JUMP_KEY},
    {&PAUSE_KEY, &DEFAULT_PAUSE_KEY},
    {&START_KEY, &DEFAULT_START_KEY},
    {&SELECT_KEY, &DEFAULT_SELECT_KEY},
    {&UP_KEY, &DEFAULT_UP_KEY},
    {&DOWN_KEY, &DEFAULT_DOWN_KEY},
    {&LEFT_KEY, &DEFAULT_LEFT_KEY},
    {&RIGHT_KEY, &DEFAULT_RIGHT_KEY},
};

} // namespace

// Changes memory only: the settings file keeps the old assignments until dumpConfig runs, and the
// volumes are untouched.
void resetDefaultControls() {
    for (const Assignment &a : assignments)
        *a.control = *a.fallback;
}

void GPH_AdjustVolume(int direction) {
    // Only the low eight bits of direction are compared.
    unsigned char step = static_cast<unsigned char>(direction);
    // The step size depends on the level before the change, so up and down need not cancel: 10
    // goes up to 11, and from there down to 9.
    int amount = _gph_volume <= 10 ? 1 : 2;
    if (step == GPH_VOLUME_UP) _gph_volume += amount;
    if (step == GPH_VOLUME_DOWN) _gph_volume -= amount;
    // A step of 2 can overshoot, as from 99 to 101, which becomes 100.
    _gph_volume = std::clamp(_gph_volume, 0, 100);
    std::printf("GPH Volume Change: %i\n", _gph_volume);
    // Called even when the level did not change, which is what lets loadConfig push a loaded level
    // to the device.
    setMixerDeviceVolume(_gph_volume);
}
