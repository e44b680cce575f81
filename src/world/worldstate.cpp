/*
 * Copies the running world into one value and back, and resets its numbers.
 */
#include "world/worldstate.h"

#include "world/map.h"

#include <algorithm>

WorldNumbers worldNumbers{};

WorldState saveWorld() {
    const int cells = mapLength * MAP_ROWS;
    return {std::vector<int>(mapData, mapData + cells),
            std::vector<int>(mapOri, mapOri + cells),
            monst,
            platforms,
            aos,
            worldNumbers,
            gameNumbers,
            pollMemory};
}

void restoreWorld(const WorldState &state) {
    // Fills the arrays already allocated and checks no size, so the loaded stage must have at
    // least as many cells as the saved one.
    std::copy(state.map.begin(), state.map.end(), mapData);
    std::copy(state.ori.begin(), state.ori.end(), mapOri);
    monst = state.monsters;
    platforms = state.platforms;
    aos = state.anims;
    worldNumbers = state.world;
    gameNumbers = state.game;
    pollMemory = state.polling;
}

void clearWorldNumbers() {
    worldNumbers = WorldNumbers{};
}
