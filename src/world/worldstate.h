#pragma once

// Everything a frame of a stage carries over to the next, in one place: the maps, the actor
// tables, the world's numbers, the game's numbers the world changes (clock, air, score,
// lives, start point) and the polling's memory of held controls. The numbers live in
// records, each named member by member as before by its owner's header; saving, restoring,
// comparing and resetting take the records whole, so a value added to one of them cannot
// be left out.

#include "game/gamestate.h"
#include "input/keyhelper.h"
#include "world/actors.h"

#include <array>
#include <vector>

// The world's own numbers, named by actors.h (pcount), figure.h (last_right, last_left,
// pushForce), loader.h (door, stars0, stars, checkpoint) and map.h (step). A new number the
// world keeps between frames belongs here.
struct WorldNumbers {
    int pcount;
    int last_right;
    int last_left;
    int pushForce;
    int door;
    int stars0;
    int stars;
    int checkpoint;
    int step;

    bool operator==(const WorldNumbers &) const = default;
};

extern WorldNumbers worldNumbers;

// A moment of the world. The maps are those of the stage loaded: a state goes back only
// into the stage it was saved from.
struct WorldState {
    std::vector<int> map, ori;
    std::array<Monster, MAX_MONSTERS> monsters;
    std::array<Platform, MAX_PLATFORMS> platforms;
    std::array<Anim, MAX_ANIMS> anims;
    WorldNumbers world;
    GameNumbers game;
    PollMemory polling;

    bool operator==(const WorldState &) const = default;
};

WorldState saveWorld();
void restoreWorld(const WorldState &state);

// The world's numbers as a new game finds them: no rings, no checkpoint, the view at the
// stage's start, no platforms, no walking memory, no push building up.
void clearWorldNumbers();
