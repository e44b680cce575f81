/*
 * Keeps the hiscore table in memory, best score first, and mirrors it in a scrambled file. Saving
 * turns the rows into a fixed byte image, scrambles it and replaces the file atomically; loading
 * runs these steps backwards and then checks the rows. loadHiscores has to run before the first
 * saveHiscores, or the built-in rows would be written over the player's file.
 */
#include "data/hiscores.h"

#include "data/atomicwrite.h"
#include "data/filename.h"
#include "data/le32.h"
#include "data/xorscramble.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

HiscoreEntry hiscores[HISCORE_COUNT] = {
    {"", HISCORE_DEFAULT, {}, 1000}, {"", HISCORE_DEFAULT, {}, 900}, {"", HISCORE_DEFAULT, {}, 800},
    {"", HISCORE_DEFAULT, {}, 700},  {"", HISCORE_DEFAULT, {}, 600}, {"", HISCORE_DEFAULT, {}, 500},
    {"", HISCORE_DEFAULT, {}, 400},  {"", HISCORE_DEFAULT, {}, 300}, {"", HISCORE_DEFAULT, {}, 200},
    {"", HISCORE_DEFAULT, {}, 100},
};

const char *const score_names[SCORE_NAME_COUNT] = {
    "QUOBB",  "RINGO",   "HOPPER",  "PIXIE",  "NIMBLE", "DASHER", "ZIGZAG", "BOUNCER", "SPRINTER",
    "LEAPER", "ACROBAT", "TUMBLER", "SKIPPY", "GLIDER", "ROCKET", "COMET",  "LUCKY",
};

namespace {

using FileImage = unsigned char[HISCORE_FILE_SIZE];

void toBytes(FileImage bytes) {
    for (int i = 0; i < HISCORE_COUNT; i++) {
        unsigned char *record = bytes + i * sizeof(HiscoreEntry);
        std::memcpy(record, hiscores[i].name, sizeof hiscores[i].name);
        record[9] = hiscores[i].origin;
        record[10] = hiscores[i].reserved[0];
        record[11] = hiscores[i].reserved[1];
        // Written byte by byte in little-endian order, so the file does not depend on the
        // processor.
        writeLE32(record + 12, static_cast<uint32_t>(hiscores[i].score));
    }
}

void fromBytes(const FileImage bytes) {
    for (int i = 0; i < HISCORE_COUNT; i++) {
        const unsigned char *record = bytes + i * sizeof(HiscoreEntry);
        std::memcpy(hiscores[i].name, record, sizeof hiscores[i].name);
        hiscores[i].origin = record[9];
        hiscores[i].reserved[0] = record[10];
        hiscores[i].reserved[1] = record[11];
        hiscores[i].score = static_cast<int32_t>(readLE32(record + 12));
    }
}

const char *hiscorePath() {
    return filename(nullptr, "hiscores", "dat");
}

// Draws a pool name not yet used in this load.
void drawName(HiscoreEntry &entry, bool used[SCORE_NAME_COUNT]) {
    int i = std::rand() % SCORE_NAME_COUNT;
    // Ends only while a name is free, so the pool must hold at least as many names as the table
    // has rows.
    while (used[i])
        i = (i + 1) % SCORE_NAME_COUNT;
    used[i] = true;
    std::memset(entry.name, 0, sizeof entry.name);
    std::strncpy(entry.name, score_names[i], HISCORE_NAME_LENGTH);
}

// Both upper bounds are inclusive, so the marker rows written by loadHiscores pass this check
// themselves at the next load.
bool plausible(const HiscoreEntry &entry) {
    return entry.name[HISCORE_NAME_LENGTH] == 0 && entry.score >= 0 && entry.score <= HISCORE_LIMIT &&
           entry.origin <= HISCORE_MARKER;
}

} // namespace

void codebuf(unsigned char *buffer, int length, unsigned char seed) {
    // A negative length would become a huge size_t in the cast.
    if (length > 0) xorRunning(buffer, static_cast<size_t>(length), seed);
}

void decodebuf(unsigned char *buffer, int length, unsigned char seed) {
    if (length > 0) xorNeighbours(buffer, static_cast<size_t>(length), seed);
}

void saveBuffer() {
    FileImage bytes;
    toBytes(bytes);
    codebuf(bytes, HISCORE_FILE_SIZE, HISCORE_SEED);
    // The result is ignored: after a failed write the old file stays and the new table lives on in
    // memory.
    atomicWrite(hiscorePath(), bytes, sizeof bytes);
}

int saveHiscores(int score, const char *name) {
    // Starts at the last row but one, because the last row is given up without a comparison. With
    // scores 1000, 900 .. 100, a 650 moves 200 to 600 down one row and lands at position 4. An
    // equal score stays above the newcomer.
    int position = HISCORE_COUNT - 2;
    for (; position >= 0 && hiscores[position].score < score; position--)
        hiscores[position + 1] = hiscores[position];
    position++;
    HiscoreEntry &entry = hiscores[position];
    // Clears what the shift left here and supplies the name's terminator, which strncpy omits for
    // a long name.
    std::memset(&entry, 0, sizeof entry);
    std::strncpy(entry.name, name, HISCORE_NAME_LENGTH);
    entry.origin = HISCORE_PLAYER;
    entry.score = score;
    saveBuffer();
    return position;
}

void loadHiscores() {
    removeStaleTemporary(hiscorePath());
    bool used[SCORE_NAME_COUNT] = {};
    FILE *file = std::fopen(hiscorePath(), "rb");
    if (!file) {
        // The names and the spread come from the session's random sequence, so a replay
        // draws the same table.
        for (int i = 0; i < HISCORE_COUNT; i++) {
            std::memset(&hiscores[i], 0, sizeof hiscores[i]);
            drawName(hiscores[i], used);
            hiscores[i].origin = HISCORE_DEFAULT;
            // The random part stays below the step of 100, so the rows come out in descending
            // order.
            hiscores[i].score = (HISCORE_COUNT - i) * 100 + std::rand() % 100;
        }
        saveBuffer();
        return;
    }

    // A short file leaves the rest of the block as it is in memory, which then fails the
    // check: how much was read need not be looked at.
    FileImage bytes;
    // Gives defined values to the bytes a short read does not reach.
    toBytes(bytes);
    [[maybe_unused]] const size_t got = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    decodebuf(bytes, HISCORE_FILE_SIZE, HISCORE_SEED);
    fromBytes(bytes);

    for (HiscoreEntry &entry : hiscores) {
        if (!plausible(entry)) {
            // One bad row condemns the whole table, including rows already accepted.
            for (HiscoreEntry &marker : hiscores) {
                std::memset(&marker, 0, sizeof marker);
                std::strcpy(marker.name, "CHEATER");
                marker.origin = HISCORE_MARKER;
                marker.score = HISCORE_LIMIT;
            }
            saveBuffer();
            return;
        }
        // Only the name is replaced; score and origin stay, and the file is not rewritten here.
        if (entry.name[0] == 0 || entry.origin == HISCORE_DEFAULT) drawName(entry, used);
    }
}
