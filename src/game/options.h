#pragma once

// The options screen of the title: volumes, keyboard and pad configuration and reset to
// defaults.

// Entries, the values of cfgIndex.
constexpr int OPTION_KEYS = 0;
constexpr int OPTION_PAD = 1;
constexpr int OPTION_MUSIC = 2;
constexpr int OPTION_SFX = 3;
constexpr int OPTION_RESET = 4;
constexpr int OPTION_BACK = 5;

extern int cfgIndex;   // the entry under the cursor
extern int cfgCount;   // frames left before input is read again
extern int cfgChanged; // a setting changed since the options were opened

// Opens the options with the cursor on the first entry and nothing changed.
void openOptions();
// One frame of the options while no button capture runs.
void optionsInput();
// One frame of a running keyboard or pad capture; Escape leaves it with every key and
// button as before it began.
void captureStep();
// Ends a running capture unfinished (the window closed, the screen left), every key and
// button assigned as before it began.
void abandonCapture();
// Draws the options over the dimmed scene (the caller presents).
void drawOptions();

// A volume percentage one step of 5 up (dir > 0) or down, kept within 0..100.
int stepVolume(int percent, int dir);
