#include "game/gamestate.h"

#include <cstdio>

int level = 0;
int lives = 6;
int score = 0;
int timeLeft = TIME_FULL;
int airLeft = AIR_FULL;
int workflow = 0;
int paused = 0;
int escape = 0;
char messageString[MESSAGE_SIZE] = "";

int startx = 16;
int starty = 100;
int startf = 0;

void setMessage(const char *text) {
    std::snprintf(messageString, sizeof messageString, "%s", text ? text : "");
}
