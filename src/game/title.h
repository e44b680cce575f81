#pragma once

// The title screen over the scrolling title stage: "PRESS START", the main menu, the
// hiscore table and the options, and the credits line running along the bottom.

struct Figure;

// Title menu items, the values of workflow while the menu is shown; a sub-screen is
// shown while workflow holds the negative of its item.
constexpr int MENU_PRESS_START = 0; // no menu yet
constexpr int MENU_NEW_GAME = 1;
constexpr int MENU_CONTINUE = 2;
constexpr int MENU_HISCORES = 3;
constexpr int MENU_OPTIONS = 4;
constexpr int MENU_EXIT = 5;

// The item the arrows lead to from item (0..5): right or down go forward, left or up back,
// wrapping round the five items; from "PRESS START" right opens on the first item and left
// on the last. Other controls keep the item.
int menuMove(int item, int typed);

// The title logic of one frame, after the title stage has moved and before it is drawn.
// True when the chosen item leaves the title screen: "NEW GAME", "CONTINUE" or "EXIT"
// (workflow then tells which).
bool titleFrame(int frame, Figure *figure);

// After the frame is drawn: the credits line runs under the menu, or the hiscore table or
// the options are drawn over the scene, presented and paced.
void titleOverlay(int frame);
