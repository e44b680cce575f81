#pragma once

#include "input/controls.h"

struct InputRecord;

extern int lastKey;      // controls held
extern int lastKeyTyped; // the control released at the last poll, 0 for none
extern int lastJButton;  // the only joystick button held at a poll; -1 after waitKeyUp
extern int lastKeySym;   // the keyboard key last pressed, offered to key capture; 0 after waitKeyUp
extern int focusLost;    // the window lost the focus since checkKey last looked
extern int done;         // the window was closed
extern int DONE;

// Play flags from the held controls.
extern int left, right, jump, crawl, space;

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
// A released jump, start or pause: the confirm of menus and screens.
int isSpace();
// What ends a wait for one of controls: one of them released at the last poll, or the
// window closed, which no screen may outwait (a played-back file that ends closes it).
bool typedOrClosed(int controls);
// Waits until no key or button is held, then forgets all input.
void waitKeyUp();
void configKey(int *target);
void configButton(int *target);
