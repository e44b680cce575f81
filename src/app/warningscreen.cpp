/*
 * Shows a fixed page of warning text, drawn and ended by the shared text screen helpers, with no
 * state to set up or release.
 */
#include "app/warningscreen.h"

#include "app/textscreen.h"
#include "base/i18n.h"

#include <iterator>

namespace {
// Rows step by 10 within a paragraph, with 20 between 130 and 150.
constexpr TextLine lines[] = {
    {TEXT_ATTENTION, 40, true},   {TEXT_WARNING_BLANK, 90, false}, {TEXT_WARNING_1, 110, false},
    {TEXT_WARNING_2, 120, false}, {TEXT_WARNING_3, 130, false},    {TEXT_WARNING_4, 150, false},
    {TEXT_WARNING_5, 160, false}, {TEXT_WARNING_6, 170, false},    {TEXT_PRESS_UP, 200, false},
};
} // namespace

void warningInit() {}
void warningShutdown() {}
int warningUpdate() {
    return textScreenDone();
}
void warningRender(SDL_Surface *surface) {
    drawTextScreen(surface, lines, int(std::size(lines)));
}
