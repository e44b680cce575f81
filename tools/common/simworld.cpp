#include "simworld.h"

#include "game/gamestate.h"
#include "input/inputsource.h"
#include "input/keyhelper.h"
#include "world/figure.h"
#include "world/loader.h"
#include "world/map.h"

#include <algorithm>

bool SimWorld::start(const Stage &stage, int stageNumber, std::string *why) {
    level = stageNumber;
    lives = START_LIVES;
    score = 0;
    forgetStartPoint();
    clearStageWorld();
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
        done = DONE = escape = 0;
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
    record.held = held;
    inputScript(formatInputLine(record, 1));
    framePolled();
}

WorldState SimWorld::save() const {
    const int cells = mapLength * MAP_ROWS;
    return WorldState{std::vector<int>(mapData, mapData + cells),
                      std::vector<int>(mapOri, mapOri + cells),
                      monst,
                      platforms,
                      pcount,
                      aos,
                      last_right,
                      last_left,
                      pushForce,
                      door,
                      stars,
                      stars0,
                      checkpoint,
                      step,
                      timeLeft,
                      airLeft,
                      score,
                      lives,
                      startx,
                      starty,
                      startf,
                      lastKey,
                      loop_};
}

void SimWorld::restore(const WorldState &s) {
    std::copy(s.map.begin(), s.map.end(), mapData);
    std::copy(s.ori.begin(), s.ori.end(), mapOri);
    monst = s.monsters;
    platforms = s.platformList;
    pcount = s.platformCount;
    aos = s.anims;
    last_right = s.lastRight;
    last_left = s.lastLeft;
    pushForce = s.push;
    door = s.doorCell;
    stars = s.starsLeft;
    stars0 = s.starsAtLoad;
    checkpoint = s.checkpointTaken;
    step = s.view;
    timeLeft = s.time;
    airLeft = s.air;
    score = s.points;
    lives = s.livesLeft;
    startx = s.startX;
    starty = s.startY;
    startf = s.startF;
    lastKey = s.keys;
    loop_ = s.loop;
}
