#include "simworld.h"

#include "game/gamestate.h"
#include "input/inputsource.h"
#include "input/keyhelper.h"
#include "world/figure.h"
#include "world/loader.h"
#include "world/map.h"

#include <algorithm>
#include <tuple>

bool SimWorld::start(const Stage &stage, int stageNumber, std::string *why) {
    level = stageNumber;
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

namespace {

// The numbers the world keeps between frames, one list for saving and restoring them. The
// polling's memory of held controls is one: a direction held on may hide another.
std::array<int *, std::tuple_size_v<decltype(WorldState::numbers)>> worldNumbers() {
    return {&pcount,  &last_right,   &last_left, &pushForce, &door,  &stars,  &stars0, &checkpoint,
            &step,    &timeLeft,     &airLeft,   &score,     &lives, &startx, &starty, &startf,
            &lastKey, &lastKeyTyped, &left,      &right,     &jump,  &crawl,  &space};
}

} // namespace

WorldState SimWorld::save() const {
    const int cells = mapLength * MAP_ROWS;
    WorldState state{std::vector<int>(mapData, mapData + cells),
                     std::vector<int>(mapOri, mapOri + cells),
                     monst,
                     platforms,
                     aos,
                     {},
                     loop_};
    const auto numbers = worldNumbers();
    for (size_t i = 0; i < numbers.size(); i++)
        state.numbers[i] = *numbers[i];
    return state;
}

void SimWorld::restore(const WorldState &s) {
    std::copy(s.map.begin(), s.map.end(), mapData);
    std::copy(s.ori.begin(), s.ori.end(), mapOri);
    monst = s.monsters;
    platforms = s.platformList;
    aos = s.anims;
    const auto numbers = worldNumbers();
    for (size_t i = 0; i < numbers.size(); i++)
        *numbers[i] = s.numbers[i];
    loop_ = s.loop;
}
