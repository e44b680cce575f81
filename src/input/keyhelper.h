#pragma once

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

// What the polling keeps from one poll to the next, in one record so that a saved moment of
// the world holds it whole (a direction held on may hide another); each is named below.
struct PollMemory {
    int lastKey;      // controls held
    int lastKeyTyped; // the control released at the last poll, 0 for none
    int lastJButton;  // the only joystick button held at a poll; -1 after waitKeyUp
    int lastKeySym;   // the keyboard key last pressed, offered to key capture; 0 after waitKeyUp
    int previousKey;  // the keyboard key of the poll before
    int focusLost;    // the window lost the focus since checkKey last looked
    int done;         // the window was closed
    int DONE;
    // Play flags from the held controls.
    int left, right, jump, crawl, space;

    bool operator==(const PollMemory &) const = default;
};

extern PollMemory pollMemory;
extern int &lastKey;
extern int &lastKeyTyped;
extern int &lastJButton;
extern int &lastKeySym;
extern int &focusLost;
extern int &done;
extern int &DONE;
extern int &left, &right, &jump, &crawl, &space;

// Button (and key) capture of the options menu.
extern int cfgStep, cfgUsed, cfgStatus;

void checkInput();
// Polls and sets the play flags; a released start or pause, or the window losing the focus,
// pauses a live figure in a stage.
void checkKey(int level, int active);
// Back to the polling of a fresh start: nothing held, typed or closed.
void resetPolling();
// A released jump, start or pause: the confirm of menus and screens.
int isSpace();
// What ends a wait for one of controls: one of them released at the last poll, or the
// window closed, which no screen may outwait (a played-back file that ends closes it).
bool typedOrClosed(int controls);
// Waits until no key or button is held, then forgets all input.
void waitKeyUp();
void configKey(int *target);
constexpr int ESCAPE_KEY = 27; // the key that leaves a keyboard capture (SDL's Escape)
void configButton(int *target);
