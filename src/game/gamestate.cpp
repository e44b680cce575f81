/*
 * Defines one record of game numbers and references into it, so assigning the whole record changes
 * what every reference reads.
 */
#include "game/gamestate.h"

#include <cstdio>

GameNumbers gameNumbers{START_LIVES, 0, TIME_FULL, AIR_FULL, START_X, START_Y, 0};
int &lives = gameNumbers.lives;
int &score = gameNumbers.score;
int &timeLeft = gameNumbers.timeLeft;
int &airLeft = gameNumbers.airLeft;
int &startx = gameNumbers.startx;
int &starty = gameNumbers.starty;
int &startf = gameNumbers.startf;

int level = 0;
int workflow = 0;
int paused = 0;
int escape = 0;
char messageString[MESSAGE_SIZE] = "";

// Leaves timeLeft, airLeft and level as they are.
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

// At most 255 characters fit before the closing zero; null empties the message.
void setMessage(const char *text) {
    std::snprintf(messageString, sizeof messageString, "%s", text ? text : "");
}
