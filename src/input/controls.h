#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// Controls as bits of lastKey, held ones from every poll; menus react to released
// (typed) controls, movement to held ones.
constexpr int CTRL_SELECT = 0x01;
constexpr int CTRL_START = 0x02;
constexpr int CTRL_PAUSE = 0x04;
constexpr int CTRL_JUMP = 0x08;
constexpr int CTRL_LEFT = 0x10;
constexpr int CTRL_RIGHT = 0x20;
constexpr int CTRL_DOWN = 0x40;
constexpr int CTRL_UP = 0x80;
// The desktop's Escape: back out of a screen, pause and resume. No pad button holds it.
constexpr int CTRL_ESCAPE = 0x100;

// Joystick button numbers (the handheld's pad: stick directions 0..7, START 8, SELECT 9,
// A 12, Y 15) and keyboard key numbers (SDL key symbols, -1 for none) of each control.
extern int JUMP_BUTTON, PAUSE_BUTTON, START_BUTTON, SELECT_BUTTON;
extern int UP_BUTTON, DOWN_BUTTON, LEFT_BUTTON, RIGHT_BUTTON;
extern int UP_LEFT_BUTTON, DOWN_LEFT_BUTTON, DOWN_RIGHT_BUTTON, UP_RIGHT_BUTTON;
extern int JUMP_KEY, PAUSE_KEY, START_KEY, SELECT_KEY, UP_KEY, DOWN_KEY, LEFT_KEY, RIGHT_KEY;

constexpr int NO_KEY = -1;       // a control no key steers
constexpr int NO_STEP = -1;      // a control a capture does not ask for
constexpr int ESCAPE_KEY = 27;   // SDL's Escape
constexpr int KEY_LIMIT = 323;   // SDL's key symbols are 1 .. KEY_LIMIT - 1
constexpr int BUTTON_LIMIT = 32; // the pad buttons a poll reports, 0 .. BUTTON_LIMIT - 1

// One control and everything that is known of it. The settings file's k_NAME and j_NAME
// lines, the input file's words, both captures and the options' prompts are all made from
// this table, so a control added here is added everywhere.
struct Control {
    const char *name;  // the settings line names (k_NAME, j_NAME) and the input file's word
    int bit;           // CTRL_*
    int *button;       // the assigned pad button, or null for a control no button holds
    int *key;          // the assigned key, or null for one no key is assigned to
    int defaultButton; // what resetDefaultControls restores
    int defaultKey;
    int menuKey;   // the key menus answer to whatever the assignment, 0 for none
    bool stored;   // kept in the settings file
    int keyStep;   // its place in the keyboard capture, or NO_STEP
    int keyPrompt; // the text asking for its key
    int padStep;   // its place in the pad capture, or NO_STEP
    int padPrompt; // the text asking for its button
};

// In the order of the settings file's lines; the stored ones first.
constexpr int CONTROL_COUNT = 9;
std::span<const Control, CONTROL_COUNT> controlTable();

// The control of a capture step: keyboard (pad false) or pad.
const Control &captureControl(bool pad, int step);
// The number of steps of a capture.
int captureSteps(bool pad);
// The control of a name, or null.
const Control *controlOfName(std::string_view name);
// The name of a control bit, or null.
const char *nameOfControl(uint32_t bit);

// Whether an assignment read from outside names a key or pad button a poll can report;
// NO_KEY is a valid key (none).
bool validKey(int key);
bool validButton(int button);

// The pad buttons that hold two directions at once; not configurable.
struct DiagonalButton {
    int *button;
    int defaultButton;
    uint32_t controls;
};
std::span<const DiagonalButton> diagonalButtons();

// The fixed volume buttons of the pad; not configurable.
constexpr int VOLUME_UP_BUTTON = 16;
constexpr int VOLUME_DOWN_BUTTON = 17;

// Copies every default into its assignment (all twelve buttons and eight keys).
void resetDefaultControls();

// Control bits a pad button or a key stands for under the current assignment; for menus
// a key also stands for the control it is the menu key of, instead of its assignment.
uint32_t controlsOfButton(int button);
uint32_t controlsOfKey(int key, bool menu);

// Every assignment, to be put back as it was.
struct Assignments {
    int keys[CONTROL_COUNT];
    int buttons[CONTROL_COUNT];
};
Assignments saveAssignments();
void restoreAssignments(const Assignments &saved);

// Hardware volume in percent, 0..100.
extern int _gph_volume;

enum { GPH_VOLUME_APPLY = 0, GPH_VOLUME_DOWN = 1, GPH_VOLUME_UP = 2 };

// Steps the hardware volume (by 1 up to 10, by 2 above), prints the new value and sets the
// sound mixer device's PCM volume where there is one. GPH_VOLUME_APPLY only re-applies.
void GPH_AdjustVolume(int direction);
