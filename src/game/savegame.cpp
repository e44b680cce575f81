#include "game/savegame.h"

#include "data/atomicwrite.h"
#include "data/filename.h"
#include "data/le32.h"
#include "game/gamestate.h"

#include <cstdio>
#include <cstdlib>

int saved = 0;

namespace {

constexpr uint32_t SAVE_SCRAMBLE = 0x9E3A5C71;
constexpr int FALLBACK_KEY = 0x4B2F;
constexpr int KEY_DRAWS = 10;

const char *savePath() {
    return filename(nullptr, "savegame", "dat");
}

// 0 and 65535 would leave the stage visible in the file, so they are never keys.
int drawKey() {
    for (int draw = 0; draw < KEY_DRAWS; draw++) {
        int key = std::rand() & 0xFFFF;
        if (key != 0 && key != 0xFFFF) return key;
    }
    return FALLBACK_KEY;
}

} // namespace

// Key and mixed stage interleave byte by byte, so each byte of the file feeds exactly one
// of the two copies of the stage and any single damaged byte breaks their agreement.
uint32_t encodeSave(int stage, int key) {
    uint32_t k = static_cast<uint32_t>(key) & 0xFFFF;
    uint32_t v = static_cast<uint32_t>(stage) & 0xFF;
    uint32_t x = k ^ (v | v << 8);
    uint32_t plain = (k & 0xFF) | (x & 0xFF) << 8 | (k >> 8) << 16 | (x >> 8) << 24;
    return plain ^ SAVE_SCRAMBLE;
}

int decodeSave(uint32_t word) {
    uint32_t plain = word ^ SAVE_SCRAMBLE;
    uint32_t k = (plain & 0xFF) | ((plain >> 16) & 0xFF) << 8;
    uint32_t x = ((plain >> 8) & 0xFF) | (plain >> 24) << 8;
    uint32_t c = k ^ x;
    if (k == 0 || k == 0xFFFF || (c >> 8) != (c & 0xFF)) return 0;
    int stage = static_cast<int>(c & 0xFF);
    return stage >= 1 && stage <= 10 ? stage : 0;
}

void saveGame() {
    uint32_t word = encodeSave(level - 1, drawKey());
    // Little-endian, the byte order of the handheld the format comes from.
    unsigned char bytes[4];
    writeLE32(bytes, word);
    atomicWrite(savePath(), bytes, sizeof bytes);
    saved = level - 1;
}

int loadGame() {
    removeStaleTemporary(savePath());
    FILE *file = std::fopen(savePath(), "rb");
    if (!file) return 0;
    unsigned char bytes[4];
    size_t got = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    if (got != sizeof bytes) return 0;
    return decodeSave(readLE32(bytes));
}
