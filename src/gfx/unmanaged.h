#pragma once

// Full screen where no window manager runs (a bare X server, a kiosk): sdl12-compat asks
// the window manager to make the window cover the screen and draws as if it had, so with
// nobody to ask, a window of the mode's size would show a corner of a picture meant for the
// whole screen. Then the window is made to cover the screen here. Nothing happens with a
// window manager, with classic SDL (whose full-screen window covers the screen by itself),
// in a window, or away from X11.
void coverUnmanagedScreen();
