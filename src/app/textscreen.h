#pragma once

struct SDL_Surface;

// One centred line of a text screen: text number, row and whether it uses the big font.
struct TextLine {
    int text;
    int y;
    bool big;
};

// Clears the surface to black and draws the lines centred.
void drawTextScreen(SDL_Surface *surface, const TextLine *lines, int count);
// The end test of the text screens: a released jump or up.
int textScreenDone();
