#pragma once

// Game-wide values shared by the game loop and the world, with their start values.

constexpr int STAGE_COUNT = 10; // the stages of a game, 1 .. 10
constexpr int TIME_FULL = 9000; // frames per stage: 150 seconds
constexpr int AIR_FULL = 620;   // frames of oxygen
constexpr int MESSAGE_SIZE = 256;
constexpr int START_LIVES = 6;
constexpr int START_X = 16; // the start point before a stage's own is known
constexpr int START_Y = 100;

// The game's numbers that a stage's frames change, in one record so that the world's saved
// state holds them whole (see world/worldstate.h); each is named below as before.
struct GameNumbers {
    int lives;
    int score;    // 0..9999
    int timeLeft; // frames left for the stage
    int airLeft;  // frames of oxygen left
    // Where the figure starts; startf is 1 when they hold a checkpoint reached earlier.
    int startx;
    int starty;
    int startf;

    bool operator==(const GameNumbers &) const = default;
};

extern GameNumbers gameNumbers;
extern int &lives;
extern int &score;
extern int &timeLeft;
extern int &airLeft;
extern int &startx;
extern int &starty;
extern int &startf;

extern int level;    // 0 title, 1..10 stage, -1 test stage
extern int workflow; // selected item of the title or pause menu
extern int paused;
extern int escape;                       // the player asked to leave
extern char messageString[MESSAGE_SIZE]; // cause of death or stage message, empty when it starts with 0

// A new game's lives, score, message and start point.
void resetGameValues();
// The next stage start uses the stage's own start point, not a checkpoint.
void forgetStartPoint();

// Copies text into messageString, cut to fit.
void setMessage(const char *text);
