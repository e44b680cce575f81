#pragma once

#include <cstdint>

// Presenting the back buffer: at 1x the back buffer is the display, or is converted into
// it; enlarged, one of three filters doubles the 320x240 screen into the 640x480 fscreen.
// When the display's own pixel format is wider than the asked depth (a 24/32-bit desktop
// asked for 16 bits), the display is opened in its own format and the game converts each
// frame once, so that SDL_Flip only copies; pictures and pixels stay exactly those SDL's
// own conversion would show.

struct SDL_Surface;

extern int aa2; // enlarge with the smoothing filter
extern int s2x; // enlarge with Scale2X
// The 320x240 display when the 1x back buffer is converted into it, else null.
extern SDL_Surface *nativeDisplay;

// Opens the video mode (640x480 when zoomed, else 320x240) for a back buffer of `bits`
// per pixel, sets screen, fscreen and nativeDisplay, and prepares the presentation.
// Returns false when SDL cannot make a surface.
bool openVideo(bool zoomed, int bits, uint32_t flags);

void gfxInit(); // prepares the presentation for screen and its display; call when both exist
void gfxShutdown();
void flipScreen(); // presents one drawn frame

void convertScreen(); // the back buffer into nativeDisplay: the 1x presentation
void zoom2();         // plain pixel doubling
void Scale2X();
void antiAlias2(); // smoothing: in-between pixels are averages of their neighbours

// Only the plain C rules, without the vectorised kernels (the tests compare the two).
void gfxPlainFilters(bool plain);
