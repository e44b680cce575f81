#include "app/opensourcescreen.h"

#include "app/textscreen.h"

#include <iterator>

namespace {
constexpr TextLine lines[] = {
    {70, 40, true},   // CREDITS
    {71, 80, false},
    {72, 90, false},  {73, 100, false}, // three pairs, 30 rows apart
    {74, 120, false}, {75, 130, false},
    {76, 150, false}, {77, 160, false},
    {78, 170, false}, {79, 180, false},
    {80, 210, false}, // PRESS UP TO GO ON
};
} // namespace

void opensourceInit() {}
void opensourceShutdown() {}
int opensourceUpdate() { return textScreenDone(); }
void opensourceRender(SDL_Surface *surface) { drawTextScreen(surface, lines, int(std::size(lines))); }
