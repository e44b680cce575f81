#include "game/title.h"

#include "app/fpshelper.h"
#include "app/i18n.h"
#include "app/trace.h"
#include "audio/sound.h"
#include "data/hiscores.h"
#include "game/gamestate.h"
#include "game/options.h"
#include "game/run.h"
#include "game/savegame.h"
#include "gfx/font.h"
#include "gfx/gfx_sdl.h"
#include "gfx/scale.h"
#include "gfx/scene.h"
#include "input/keyhelper.h"
#include "world/anims.h"
#include "world/loader.h"
#include "world/map.h"
#include "world/monsters.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int MENU_ITEMS = 5;

// The hiscore table.
constexpr int TABLE_TITLE_Y = 16;
constexpr int TABLE_TOP = 48;
constexpr int TABLE_ROW = 18;
constexpr int TABLE_NAME_X = 48;
constexpr int TABLE_SCORE_X = 192;

// The column 16 pixels past the view's right edge is the next to come into sight.
constexpr int SCAN_AHEAD = SCREEN_WIDTH + 16;

const char *const menu_names[] = {"press start", "new game", "continue", "hiscores", "options", "exit"};

// Keeps the title stage moving until its end, waking the monsters that come into view.
void scrollTitleStage() {
    if (step + SCREEN_WIDTH < 16 * mapLength - 1) step++;
    tileScan(step + SCAN_AHEAD);
}

// The confirm that opens the menu is let go before the menu reads input, while the title
// goes on moving.
void letConfirmGo(int frame, Figure *figure) {
    while (isSpace()) {
        updateAnims(figure);
        updateMonsters(figure);
        drawScreen(frame, figure, 1);
        checkKey(level, 0);
    }
}

// The menu's input; true when the chosen item leaves the title screen.
bool menuInput(int frame, Figure *figure) {
    if (workflow == MENU_PRESS_START && isSpace()) {
        letConfirmGo(frame, figure);
        workflow = saved > 0 ? MENU_CONTINUE : MENU_NEW_GAME;
        trace("menu %s", menu_names[workflow]);
        return false;
    }
    // Escape leads to "EXIT", as on any desktop; it takes a confirm to leave.
    const int moved = lastKeyTyped == CTRL_ESCAPE ? MENU_EXIT : menuMove(workflow, lastKeyTyped);
    if (moved != workflow) {
        workflow = moved;
        playSFX(SFX_KLONK);
        trace("menu %s", menu_names[workflow]);
        return false;
    }
    if (workflow == MENU_PRESS_START || !isSpace()) return false;

    trace("menu choose %s", menu_names[workflow]);
    switch (workflow) {
    case MENU_NEW_GAME:
    case MENU_CONTINUE: playSFX(SFX_JIPIE); return true;
    case MENU_HISCORES: workflow = -MENU_HISCORES; return false;
    case MENU_OPTIONS:
        workflow = -MENU_OPTIONS;
        openOptions();
        return false;
    default: // MENU_EXIT
        playSFX(SFX_AJ);
        return true;
    }
}

void drawHiscores(int frame) {
    darken();
    drawTextCenterAt(screen, getText(TEXT_HISCORES), TABLE_TITLE_Y, fontbig);
    for (int i = 0; i < HISCORE_COUNT; i++) {
        if (i == hsRank && (frame & BLINK_BIT)) continue; // the new entry blinks
        const int y = TABLE_TOP + TABLE_ROW * i;
        char number[16];
        std::snprintf(number, sizeof number, "%05d", static_cast<int>(hiscores[i].score));
        drawTextAt(screen, hiscores[i].name, TABLE_NAME_X, y, fontbig);
        drawTextAt(screen, number, TABLE_SCORE_X, y, fontbig);
    }
}

} // namespace

int menuMove(int item, int typed) {
    if (typed == CTRL_RIGHT || typed == CTRL_DOWN) return item % MENU_ITEMS + 1;
    if (typed == CTRL_LEFT || typed == CTRL_UP) return item <= MENU_NEW_GAME ? MENU_EXIT : item - 1;
    return item;
}

bool titleFrame(int frame, Figure *figure) {
    std::rand(); // every title frame moves the random sequence the saved progress draws its key from
    if (workflow == -MENU_OPTIONS && cfgStatus) {
        captureStep();
        return false;
    }
    scrollTitleStage();
    if (workflow == -MENU_OPTIONS) {
        optionsInput();
    } else if (workflow == -MENU_HISCORES) {
        if (isSpace() || lastKeyTyped == CTRL_ESCAPE) {
            workflow = MENU_HISCORES;
            hsRank = -1;
            trace("menu %s", menu_names[workflow]);
        }
    } else {
        return menuInput(frame, figure);
    }
    return false;
}

void titleOverlay(int frame) {
    if (workflow >= 0) {
        advanceScroller();
        return;
    }
    if (!skipFrame) {
        if (workflow == -MENU_HISCORES)
            drawHiscores(frame);
        else
            drawOptions();
        flipScreen();
    }
    controlFPS();
}
