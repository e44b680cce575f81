#include "simworld.h"

#include "game/gamestate.h"
#include "input/inputsource.h"
#include "input/keyhelper.h"
#include "world/figure.h"
#include "world/loader.h"
#include "world/map.h"

bool SimWorld::start(const Stage &stage, int stageNumber, std::string *why) {
    level = stageNumber;
    resetPolling(); // the opening ends with every control let go
    resetGameValues();
    resetWorld();
    if (!enterStage(stage)) {
        *why = "the stage cannot be played (rings but no door of its own?)";
        return false;
    }
    loop_ = GameLoop{};
    placeAtStart(&loop_.figure);
    return true;
}

bool SimWorld::framePolled() {
    checkKey(level, isActive(&loop_.figure));
    if (done) { // the polls are used up; here that is no closed window
        done = escape = 0;
        return false;
    }
    updateWorld(&loop_);
    loop_.frame++;
    return true;
}

// Through the polling itself, so that held controls mean in a search exactly what they
// mean in a replay (a direction held on hides another, for one).
void SimWorld::frame(Controls held) {
    InputRecord record;
    record.held = record.menuHeld = held; // keys as menus read them alike
    inputScript(formatInputLine(record, 1));
    framePolled();
}
