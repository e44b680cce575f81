/*
 * Draws and ends the plain text screens. textScreenDone only reads lastKeyTyped; runScreens clears
 * it before a screen starts.
 */
#include "app/textscreen.h"

#include "base/i18n.h"
#include "gfx/font.h"
#include "gfx/gfx_sdl.h"
#include "input/keyhelper.h"

void drawTextScreen(SDL_Surface *surface, const TextLine *lines, int count) {
    fillRect(surface, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, BLACK);
    for (int i = 0; i < count; i++)
        drawTextCenterAt(surface, getText(lines[i].text), lines[i].y, lines[i].big ? fontbig : font);
}

int textScreenDone() {
    return lastKeyTyped == CTRL_JUMP || lastKeyTyped == CTRL_UP;
}
