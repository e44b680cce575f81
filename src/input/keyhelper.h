#pragma once

#include "input/controls.h"

struct InputRecord;

// What the polling keeps from one poll to the next, in one record so that a saved moment of
// the world holds it whole (a direction held on may hide another); each is named below.
struct PollMemory {
    int lastKey = 0;      // controls held
    int lastKeyTyped = 0; // the control released at the last poll, 0 for none
    int lastJButton = -1; // the only joystick button held at a poll; -1 after waitKeyUp
    int lastKeySym = 0;   // the keyboard key last pressed, offered to key capture; 0 after waitKeyUp
    int previousKey = 0;  // the keyboard key of the poll before
    int focusLost = 0;    // the window lost the focus since checkKey last looked
    int done = 0;         // the window was closed
    // Play flags from the held controls.
    int left = 0, right = 0, jump = 0, crawl = 0, space = 0;

    bool operator==(const PollMemory &) const = default;
};

extern PollMemory pollMemory;
extern int &lastKey;
extern int &lastKeyTyped;
extern int &lastJButton;
extern int &lastKeySym;
extern int &focusLost;
extern int &done;
extern int &left, &right, &jump, &crawl, &space;

// Button (and key) capture of the options menu.
extern int cfgStep, cfgUsed, cfgStatus;

// One poll as menus read it: the cursor keys, Return and Escape count as the controls they
// are the menu keys of, whatever the assignment.
void checkInput();
// Polls and sets the play flags; a released start, pause or escape, or the window losing the
// focus, pauses a live figure in a stage. While such a figure plays the keys count only as
// assigned; otherwise the poll is one of menus.
void checkKey(int level, int active);
// What a poll hands to the desktop's own commands (Alt+Enter, F12), which are no game
// controls; the video layer installs it. Called once for every poll.
void setDesktopCommands(void (*commands)(const InputRecord &input));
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
void configButton(int *target);
