#pragma once

#include <cstdint>

// The last completed stage, 0 when there is no valid saved progress.
extern int saved;

// Records level - 1 (the stage just completed) in ./savegame.dat and in saved.
void saveGame();

// The stage 1..10 recorded in ./savegame.dat; 0 when the file is missing, short or fails
// its check. Only the first four bytes are read.
int loadGame();

// The file's word: the stage twice, mixed with a 16-bit key (1..65534) and scrambled.
// decodeSave yields the stage, or 0 for a word that fails the check.
uint32_t encodeSave(int stage, int key);
int decodeSave(uint32_t word);
