#pragma once

#include <string>

// What a desktop window offers beyond the handheld's screen: its icon, Alt+Enter between
// window and full screen, and F12 screenshots. None of it touches the game's state.

constexpr int ICON_CELL = 24; // the figure facing us, of the block sheet
constexpr int WINDOW_ICON_SIZE = 32;

// Gives the window the figure of the block sheet as its icon; nothing when it cannot.
void setWindowIcon();

struct InputRecord;

// The desktop's own commands of a poll: Alt+Enter switches full screen, F12 saves a
// screenshot. They are no game controls; every poll hands its record here.
void desktopCommands(const InputRecord &input);

// Switches the display between window and full screen, keeping its size and so the
// enlargement; a display fitted to the desktop (-fit) goes to full screen at the desktop's
// own size and back to the largest window that fits it. When the other mode cannot be had,
// the present one stays.
void toggleFullScreen();

// Writes the frame on display (enlarged when enlarged) as a PNG file named by date and
// time beside the game's own files, and prints where; a failure is printed too.
void saveScreenshot();

// The screenshot file name for a moment and a count of earlier ones in the same second:
// "quobb3-YYYYMMDD-HHMMSS.png", then "...-HHMMSS-2.png", ...
std::string screenshotName(long long when, int taken);
