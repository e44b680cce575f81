#pragma once

#include <cstdint>
#include <vector>

// Saves presented frames of the back buffer as DIR/frame-NNNNNN.bmp, numbered by the
// paced frame (fpsFrameCount) in which they were drawn, so a replay's dumps line up
// with its input file whatever the speed; an enlarged display beside it as
// DIR/display-NNNNNN.bmp.
struct SDL_Surface;

struct FrameChoice {
    int every = 1;                // dump every Nth frame...
    std::vector<uint32_t> frames; // ...or, when not empty, only these
};

// Parses "N,N,..." into choice; false on anything but a list of frame numbers.
bool parseFrameList(const char *text, FrameChoice &choice);

void frameDumpStart(const char *dir, const FrameChoice &choice);
// The back buffer, and the display when it is a surface of its own (else null). A file
// that cannot be written ends the game: "Unable to write FILE: reason", exit status 1.
void dumpFrame(SDL_Surface *surface, SDL_Surface *display);
