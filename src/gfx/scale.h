#pragma once

#include <cstdint>

// Presenting the back buffer: at 1x the back buffer is the display, or is converted into
// it; enlarged, one of three filters enlarges the 320x240 screen 2, 3 or 4 times into
// fscreen, the picture centred when fscreen is larger (full screen at the desktop's size).
// When the display's own pixel format is wider than the asked depth (a 24/32-bit desktop
// asked for 16 bits), the display is opened in its own format and the game converts each
// frame once, so that SDL_Flip only copies; pictures and pixels stay exactly those SDL's
// own conversion would show.

struct SDL_Surface;

extern int aa2; // enlarge with the smoothing filter
extern int s2x; // enlarge with Scale2X
// The 320x240 display when the 1x back buffer is converted into it, else null.
extern SDL_Surface *nativeDisplay;

// Opens the video mode for a back buffer of `bits` per pixel enlarged by factor (1: not
// enlarged, 320x240; 0: the largest factor up to 4 that fits the desktop, and in full
// screen the desktop's own size, so its video mode stays), in a window or full screen; sets
// screen, fscreen and nativeDisplay, and prepares the presentation. Call it after SDL's
// video has started. Returns false when SDL cannot make a surface.
bool openVideo(int factor, bool fullscreen, int bits);

// The size of the display openVideo makes for factor in a window or full screen.
void displaySize(int factor, bool fullscreen, int &w, int &h);
// Whether the display was opened to fit the desktop (factor 0, enlarged).
bool fitsDesktop();
// The factor fscreen shows the picture at: the largest up to 4 that fits it; 1 without fscreen.
int enlargement();

void gfxInit(); // prepares the presentation for screen and its display; call when both exist
void gfxShutdown();
void flipScreen(); // presents one drawn frame

void convertScreen(); // the back buffer into nativeDisplay: the 1x presentation

// The enlargements by factor 2, 3 or 4 into the display.
void zoomBy(int factor);      // plain: each pixel a factor x factor block
void scaleBy(int factor);     // Scale2X, Scale3X, and for 4 Scale2X of the Scale2X picture
void antiAliasBy(int factor); // smoothing: in-between pixels are averages of their neighbours
inline void zoom2() {
    zoomBy(2);
}
inline void Scale2X() {
    scaleBy(2);
}
inline void antiAlias2() {
    antiAliasBy(2);
}

// Only the plain C rules, without the vectorised kernels (the tests compare the two).
void gfxPlainFilters(bool plain);
