/*
 * Plays the intro screens in table order. runScreens takes each record through init, a loop of
 * update, render, pacing and input polling, then shutdown, until the nameless record or done stops
 * it.
 */
#include "app/screen.h"

#include "app/opensourcescreen.h"
#include "app/vornscreen.h"
#include "app/warningscreen.h"
#include "base/fpshelper.h"
#include "base/trace.h"
#include "gfx/gfx_sdl.h"
#include "gfx/scale.h"
#include "input/keyhelper.h"

const ScreenDef screens[] = {
    {"vorn", vornInit, vornShutdown, vornUpdate, vornRender},
    {"warning", warningInit, warningShutdown, warningUpdate, warningRender},
    {"opensource", opensourceInit, opensourceShutdown, opensourceUpdate, opensourceRender},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// An index into screens: 2 is "opensource", so a record inserted before it shifts the stage test's
// start.
const int gameScreen = 2;

namespace {
int currentScreen = 0;
}

void runScreens(int first) {
    for (currentScreen = first; screens[currentScreen].name && !done; currentScreen++) {
        const ScreenDef &s = screens[currentScreen];
        trace("screen %s", s.name);
        lastKeyTyped = 0; // a release before the screen cannot end it
        s.init();
        initFPS();
        while (!s.update() && !done) {
            // A skipped frame drops only the drawing; update and input polling still run.
            if (!skipFrame) {
                s.render(screen);
                flipScreen();
            }
            controlFPS();
            checkInput();
        }
        s.shutdown();
    }
}
