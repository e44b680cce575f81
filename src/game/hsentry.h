#pragma once

// Typing a name for the hiscore table with the arrows when a game ends.

#include "data/hiscores.h"

struct Figure;

// The name being typed: letters under a cursor line, dots where the cursor never was.
struct NameEntry {
    char name[HISCORE_NAME_LENGTH + 1];
    char cursor[HISCORE_NAME_LENGTH + 1]; // a minus under the character being edited
    int pos;                              // the character being edited, 8 once past the last
    int delay;                            // frames before held controls are read again
};

void startNameEntry(NameEntry *entry);
// Applies the held controls of one poll; true when the cursor has moved past the last
// character, which completes the name.
bool editName(NameEntry *entry, int held);
// Keeps the characters up to and including the one under the cursor.
void cutName(NameEntry *entry);

// When score beats the table's last entry, lets the player type a name over the still
// scene and stores it; the new entry's rank, or -1 for a score too low.
int checkHiscore(Figure *figure);
