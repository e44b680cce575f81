/*
 * Shows one fixed page of centred text through the shared text screen helpers. It keeps no state,
 * so init and shutdown have nothing to do.
 */
#include "app/opensourcescreen.h"

#include "app/textscreen.h"
#include "base/i18n.h"

#include <iterator>

namespace {
// Rows are 10 apart within a paragraph and 20 between paragraphs: 80 to 100, 120 to 130, 150 to
// 180.
constexpr TextLine lines[] = {
    {TEXT_OPEN_SOURCE_TITLE, 40, true}, {TEXT_OPEN_SOURCE_1, 80, false},
    {TEXT_OPEN_SOURCE_2, 90, false}, // three pairs, 30 rows apart
    {TEXT_OPEN_SOURCE_3, 100, false},   {TEXT_OPEN_SOURCE_4, 120, false},
    {TEXT_OPEN_SOURCE_5, 130, false},   {TEXT_OPEN_SOURCE_6, 150, false},
    {TEXT_OPEN_SOURCE_7, 160, false},   {TEXT_OPEN_SOURCE_8, 170, false},
    {TEXT_OPEN_SOURCE_9, 180, false},   {TEXT_PRESS_UP, 210, false},
};
} // namespace

void opensourceInit() {}
void opensourceShutdown() {}
int opensourceUpdate() {
    return textScreenDone();
}
void opensourceRender(SDL_Surface *surface) {
    drawTextScreen(surface, lines, int(std::size(lines)));
}
