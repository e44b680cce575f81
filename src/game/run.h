#pragma once

// The game proper: the title screen, the stages with their opening phase, pause menu,
// quit question, deaths and restarts, and the sequences between stages.

#include "audio/sound.h"
#include "game/gamestate.h"
#include "world/actors.h"

constexpr int TEST_LEVEL = -1; // the stage-test mode's stage from maps/test.bin

// Entry names of the maps archive by level: the title stage, then the ten stages.
extern const char *const levelNames[STAGE_COUNT + 1];

extern int hsRank; // rank of the hiscore entry just made, blinking in the table; else -1

// What the loop and its sequences share while a game runs.
struct GameLoop {
    Figure figure;
    Mix_Music *music; // playing now, or null
    int newMusic;     // the next stage start loads and starts its music
    int frame;        // of the current stage or title screen, 0 at its first
    int splash;       // the splash of this dive was heard
    int test;         // stage-test mode

    bool operator==(const GameLoop &) const = default;
};

// Runs until the player leaves from the title (or, in the stage-test mode, finishes or
// leaves the test stage). test is 1 for the stage-test mode.
void run(int test);

// A jump or start released at the last poll.
bool confirmTyped();
// The open pause menu takes the control typed at this poll: another item, or its choice,
// which closes it; the pause key and Escape close it as "GO ON" does.
void pauseMenu(Figure *figure);
// Polls until the control that confirmed is no longer the one just released, so the next
// screen does not take the same release again.
void keyReleaseWait();
// Puts the figure into play on the ground below the start point of the loaded stage.
void placeAtStart(Figure *figure);
// One frame of the world: animations, monsters, platforms, and the figure with its clock
// and air while it is in play, driven by the held controls.
void updateWorld(GameLoop *loop);
// Stops the music and forgets it.
void stopLoopMusic(GameLoop *loop);
// Lives, score, stage and menu back to those of a fresh title screen, with its music to
// come; a pending request to leave stays.
void resetToTitle(GameLoop *loop);
// Leaves the game for the title screen, forgetting the request to leave.
void returnToTitle(GameLoop *loop);
// Ends the program in order from inside a game, as a window closed on the title menu does:
// the title is set up but never started, and run returns.
void leaveGame(GameLoop *loop);
