#include "app/warningscreen.h"

#include "app/textscreen.h"

#include <iterator>

namespace {
constexpr TextLine lines[] = {
    {81, 40, true},   // ATTENTION
    {82, 90, false},  // (empty)
    {83, 110, false}, {84, 120, false}, {85, 130, false},
    {86, 150, false}, {87, 160, false}, {88, 170, false},
    {80, 200, false}, // PRESS UP TO GO ON
};
} // namespace

void warningInit() {}
void warningShutdown() {}
int warningUpdate() { return textScreenDone(); }
void warningRender(SDL_Surface *surface) { drawTextScreen(surface, lines, int(std::size(lines))); }
