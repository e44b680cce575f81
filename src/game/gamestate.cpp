/*
 * Holds the shared values and resets those of a new game; level, timeLeft and airLeft are not
 * touched by the reset.
 */
#include "game/gamestate.h"

#include <cstdio>

int level = 0;
int lives = START_LIVES;
int score = 0;
int timeLeft = TIME_FULL;
int airLeft = AIR_FULL;
int workflow = 0;
int paused = 0;
int escape = 0;
char messageString[MESSAGE_SIZE] = "";

int startx = START_X;
int starty = START_Y;
int startf = 0;

void resetGameValues() {
    lives = START_LIVES;
    score = 0;
    setMessage("");
    forgetStartPoint();
}

void forgetStartPoint() {
    startx = START_X;
    starty = START_Y;
    startf = 0;
}

void setMessage(const char *text) {
    // Through "%s", a percent sign in text is copied as it stands.
    std::snprintf(messageString, sizeof messageString, "%s", text ? text : "");
}
