#pragma once

#include <cstdint>

// One line of the hiscore table; 16 bytes, also the record layout of hiscores.dat.
struct HiscoreEntry {
    char name[9];        // at most 8 characters; byte 8 is always 0
    uint8_t origin;      // HISCORE_PLAYER, HISCORE_DEFAULT or HISCORE_MARKER
    uint8_t reserved[2]; // zero
    int32_t score;       // little-endian in the file
};
static_assert(sizeof(HiscoreEntry) == 16);

enum { HISCORE_PLAYER = 0, HISCORE_DEFAULT = 1, HISCORE_MARKER = 2 };

constexpr int HISCORE_COUNT = 10;
constexpr int HISCORE_NAME_LENGTH = 8;
constexpr int HISCORE_FILE_SIZE = HISCORE_COUNT * static_cast<int>(sizeof(HiscoreEntry));

// Highest score a file may hold; no game reaches it (the score stops at 9999), so the
// marker entries that replace a tampered table can never be beaten.
constexpr int32_t HISCORE_LIMIT = 99999;
constexpr unsigned char HISCORE_SEED = 0x6D;
constexpr int SCORE_NAME_COUNT = 17;

// The table, entry 0 the best.
extern HiscoreEntry hiscores[HISCORE_COUNT];

// Names given to the default entries, drawn anew at every start.
extern const char *const score_names[SCORE_NAME_COUNT];

// Reads and checks ./hiscores.dat (byte 8 of each name, the score range, the origin; a name
// is shown as it is, the font drawing nothing for a code it has no glyph for). Without a file
// the table starts from the defaults (with a little random spread, drawn from the C library's
// generator) and is written; a file that fails the check becomes the marker table.
void loadHiscores();

// Inserts a score (equal scores keep the older entry above) with a name cut to 8 characters,
// writes the file and returns the new entry's position 0..9.
int saveHiscores(int score, const char *name);

// Writes the table to ./hiscores.dat, scrambled; a failure leaves the old file intact.
void saveBuffer();

// Running XOR from a one-byte seed: scrambled byte i = seed ^ plain bytes 0..i. In place.
void codebuf(unsigned char *buffer, int length, unsigned char seed);
void decodebuf(unsigned char *buffer, int length, unsigned char seed);
