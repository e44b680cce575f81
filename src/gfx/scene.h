#pragma once

// One whole frame of the game in the back buffer: the scrolling background, the tiles in
// two planes with the sprites between them, the status line and the texts of the moment
// (the start message, the cause of death, the pause menu, or the title screen).

struct Figure;

constexpr int OPENING_FRAMES = 180; // a stage's first frames, dimmed, until play begins
constexpr int BLINK_BIT = 32;       // a blinking text shows while (frame & BLINK_BIT) is 0
constexpr int STILL_FRAME = -1;     // the scene alone: no figure, no texts, no dimming

// Draws frame `frame` of the running stage or title screen. With present non-zero the
// frame is also shown and paced; otherwise the caller draws over it and presents.
// Nothing is drawn while skipFrame is set.
void drawScreen(int frame, Figure *figure, int present);

// The visible tiles of one plane: 0 behind the sprites, 1 in front of them.
void drawTiles(int frame, int plane);

constexpr const char *TITLE_VERSION = "QUOBB 3 V1.00"; // the version line of the title and options

// The credits line: the text, its length, the first character shown and the offset
// within that character in half pixels (0..15).
extern const char *scroller;
extern int scrollmax;
extern int scrollidx;
extern int scrolldx;

// Starts the credits line from its beginning.
void resetScroller();
// One step of the credits line: a pixel every two frames, back to the start at its end.
void advanceScroller();
