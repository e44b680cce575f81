#pragma once

struct SDL_Surface;

// One intro screen: init once, then every frame update (non-zero ends the screen) and,
// in drawn frames, render into the back buffer; shutdown once at the end.
struct ScreenDef {
    const char *name;
    void (*init)();
    void (*shutdown)();
    int (*update)();
    void (*render)(SDL_Surface *surface);
};

// The intro screens in the order they run, ended by a record without a name.
extern const ScreenDef screens[];
// Where the stage-test option starts the sequence.
extern const int gameScreen;

// Runs the screens from first on, each at 60 frames per second: update, render,
// present, pace, poll. A closed window ends the sequence.
void runScreens(int first);
