/*
 * Drives the high score table through its file: each test writes or omits hiscores.dat in a
 * scratch folder, calls loadHiscores or saveHiscores, and checks the global hiscores array and the
 * bytes on disk. The file is ten 16-byte records scrambled as one run of bytes, so the helpers
 * here build and read the plain image and leave the scrambling to codebuf and decodebuf. A table
 * that fails the checks on loading is replaced as a whole by marker entries, in memory and on
 * disk.
 */
#include "data/hiscores.h"

#include "../support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

bool fromPool(const char *name) {
    return std::any_of(score_names, score_names + SCORE_NAME_COUNT,
                       [&](const char *n) { return !std::strcmp(n, name); });
}

// A plain file image of ten records; entry i gets score 1000 - 100 i and a player's name
// (PA, PB, ...).
std::vector<unsigned char> plainTable() {
    std::vector<unsigned char> bytes(HISCORE_FILE_SIZE, 0);
    for (int i = 0; i < HISCORE_COUNT; i++) {
        // Within a record the name starts at byte 0 with its terminator no later than byte 8, the
        // origin is byte 9 and the score is bytes 12 to 15. Everything not set here stays zero.
        unsigned char *record = &bytes[i * 16];
        std::string name = {'P', char('A' + i)};
        std::memcpy(record, name.c_str(), name.size());
        // Entry 4, for example, is "PE" with 600, and entry 9 is "PJ" with 100.
        int32_t score = 1000 - 100 * i;
        std::memcpy(record + 12, &score, 4);
    }
    return bytes;
}

// Takes a copy, so the caller's image stays plain and can be compared with the file afterwards.
void writeScrambled(std::vector<unsigned char> bytes) {
    codebuf(bytes.data(), static_cast<int>(bytes.size()), HISCORE_SEED);
    writeFile("hiscores.dat", std::string(bytes.begin(), bytes.end()));
}

std::vector<unsigned char> readPlainFile() {
    std::string file = readFile("hiscores.dat");
    std::vector<unsigned char> bytes(file.begin(), file.end());
    decodebuf(bytes.data(), static_cast<int>(bytes.size()), HISCORE_SEED);
    return bytes;
}

// The second byte is 0x01 ^ 0x10 ^ 0x20 = 0x31, which is also the scrambled byte before it XOR the
// plain one. Decoding therefore needs only neighbouring scrambled bytes: 0x71 ^ 0x31 = 0x40.
TEST(HiscoreScramble, EachByteIsTheSeedXorAllPlainBytesSoFar) {
    unsigned char bytes[] = {0x10, 0x20, 0x40};
    codebuf(bytes, 3, 0x01);
    EXPECT_EQ(bytes[0], 0x11);
    EXPECT_EQ(bytes[1], 0x31);
    EXPECT_EQ(bytes[2], 0x71);
    decodebuf(bytes, 3, 0x01);
    EXPECT_EQ(bytes[2], 0x40);
    decodebuf(bytes, 0, 0x01); // nothing to do, nothing touched
    EXPECT_EQ(bytes[0], 0x10);
}

TEST(Hiscores, FirstStartMakesSpreadDefaultsWithDistinctPoolNamesAndWritesThem) {
    ScratchDir dir;
    loadHiscores();
    std::set<std::string> names;
    for (int i = 0; i < HISCORE_COUNT; i++) {
        int base = 1000 - 100 * i;
        // Each score lies in its own band of 100 (1000 to 1099, 900 to 999, down to 100 to 199),
        // so the table is in order whatever is drawn.
        EXPECT_GE(hiscores[i].score, base);
        EXPECT_LE(hiscores[i].score, base + 99);
        EXPECT_EQ(hiscores[i].origin, HISCORE_DEFAULT);
        EXPECT_TRUE(fromPool(hiscores[i].name)) << hiscores[i].name;
        names.insert(hiscores[i].name);
    }
    EXPECT_EQ(names.size(), 10u);
    ASSERT_EQ(readFile("hiscores.dat").size(), 160u);

    // Read back: the scores stay, the default entries are renamed from the pool.
    HiscoreEntry before[HISCORE_COUNT];
    std::memcpy(before, hiscores, sizeof before);
    // Names are not compared with the earlier ones, because default entries draw new ones on every
    // load.
    loadHiscores();
    for (int i = 0; i < HISCORE_COUNT; i++) {
        EXPECT_EQ(hiscores[i].score, before[i].score);
        EXPECT_EQ(hiscores[i].origin, HISCORE_DEFAULT);
        EXPECT_TRUE(fromPool(hiscores[i].name));
    }
}

TEST(Hiscores, InsertionShiftsLowerEntriesKeepsOlderTiesAboveAndWritesTheFile) {
    ScratchDir dir;
    writeScrambled(plainTable());
    loadHiscores();
    ASSERT_STREQ(hiscores[4].name, "PE");

    // The scores run 1000, 900, down to 100, so 600 ties with "PE" at index 4 and goes below it.
    // "PF" to "PI" move down one place and "PJ" drops out.
    EXPECT_EQ(saveHiscores(600, "TIED"), 5); // equal to entry 4, above entry 5
    EXPECT_STREQ(hiscores[4].name, "PE");
    EXPECT_STREQ(hiscores[5].name, "TIED");
    EXPECT_EQ(hiscores[5].origin, HISCORE_PLAYER);
    EXPECT_STREQ(hiscores[6].name, "PF");
    EXPECT_STREQ(hiscores[9].name, "PI"); // old entry 9 is gone

    EXPECT_EQ(saveHiscores(5000, "EIGHTCHR"), 0);
    EXPECT_EQ(hiscores[0].name[8], 0);
    EXPECT_STREQ(hiscores[0].name, "EIGHTCHR");
    // After the two insertions "PF" with 500 stands at index 7 and "PG" with 400 at 8, so 450
    // takes index 8. Its name is cut to 8 characters, leaving byte 8 for the terminator.
    EXPECT_EQ(saveHiscores(450, "MUCHTOOLONGNAME"), 8);
    EXPECT_STREQ(hiscores[8].name, "MUCHTOOL");

    // The file holds exactly the table in memory.
    std::vector<unsigned char> file = readPlainFile();
    ASSERT_EQ(file.size(), 160u);
    // Compares raw memory, so an entry in memory and a record in the file must share one 16-byte
    // layout.
    EXPECT_EQ(std::memcmp(file.data(), hiscores, 160), 0);
}

// One way to spoil a good table: value overwrites plain bytes from offset on, then the scrambled
// file is cut to keep bytes.
struct Damage {
    const char *what;
    int offset; // byte of the plain image to set
    std::vector<unsigned char> value;
    size_t keep = HISCORE_FILE_SIZE; // bytes of the scrambled file kept
};

class DamagedHiscores : public testing::TestWithParam<Damage> {};

TEST_P(DamagedHiscores, BecomeTheMarkerTableOnDisk) {
    ScratchDir dir;
    std::vector<unsigned char> bytes = plainTable();
    std::copy(GetParam().value.begin(), GetParam().value.end(), bytes.begin() + GetParam().offset);
    // Damage goes in before scrambling, so that loading decodes to exactly the intended bytes. The
    // cut comes after, as a truncated file would have it.
    codebuf(bytes.data(), HISCORE_FILE_SIZE, HISCORE_SEED);
    writeFile("hiscores.dat", std::string(bytes.begin(), bytes.begin() + GetParam().keep));

    loadHiscores();
    for (const HiscoreEntry &entry : hiscores) {
        EXPECT_STREQ(entry.name, "CHEATER");
        EXPECT_EQ(entry.origin, HISCORE_MARKER);
        EXPECT_EQ(entry.score, HISCORE_LIMIT);
    }
    std::vector<unsigned char> file = readPlainFile();
    ASSERT_EQ(file.size(), 160u);
    EXPECT_EQ(std::memcmp(file.data(), hiscores, 160), 0);
}

// Offsets are record * 16 + byte. The nine letters fill bytes 0 to 8 and leave no terminator, 0x80
// in byte 15 sets the sign bit of the last score, and A0 86 01 00 is 100000 in little-endian
// order. The short file changes no byte and fails by its length of 100 alone.
INSTANTIATE_TEST_SUITE_P(
    Hiscores, DamagedHiscores,
    testing::Values(Damage{"origin7", 3 * 16 + 9, {7}},
                    Damage{"unterminatedName", 2 * 16, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I'}},
                    Damage{"negativeScore", 9 * 16 + 15, {0x80}},
                    Damage{"scoreAboveLimit", 0 * 16 + 12, {0xA0, 0x86, 0x01, 0x00}},
                    Damage{"shortFile", 0, {}, 100}),
    [](const auto &test) { return std::string(test.param.what); });

TEST(Hiscores, NamesOfAnyBytesPassAsTheyAre) {
    // Only byte 8, the score and the origin are checked: a table edited by a tool or written
    // by another build keeps its names, and the font draws nothing for a byte without a glyph.
    ScratchDir dir;
    std::vector<unsigned char> bytes = plainTable();
    std::memcpy(&bytes[16], "A B     ", 8);
    // Clearing the first byte is enough to make the name empty, though the 'C' after it remains.
    bytes[32] = 0;
    std::memcpy(&bytes[48], "p7\x01\x7f\xc4", 5);
    writeScrambled(bytes);
    loadHiscores();
    EXPECT_STREQ(hiscores[1].name, "A B     ");
    EXPECT_TRUE(fromPool(hiscores[2].name)); // an empty name is drawn from the pool
    EXPECT_STREQ(hiscores[3].name, "p7\x01\x7f\xc4");
    // The pool name drawn for entry 2 stays in memory only, so the file still holds the empty
    // name.
    EXPECT_EQ(readPlainFile(), bytes); // a table that passes is not written
}

TEST(Hiscores, AFileOfZeroBytesPassesWithScoresOfNothing) {
    ScratchDir dir;
    // Decoding XORs neighbouring bytes, so zeros decode to zeros, except that the first byte
    // becomes the seed. The other nine names are empty and get pool names.
    writeFile("hiscores.dat", std::string(HISCORE_FILE_SIZE, '\0')); // the first name reads "m"
    loadHiscores();
    EXPECT_STREQ(hiscores[0].name, "m");
    for (const HiscoreEntry &entry : hiscores)
        EXPECT_EQ(entry.score, 0);
    EXPECT_TRUE(fromPool(hiscores[9].name));
}

// The limit itself is allowed and only scores above it are refused. A marker origin in one record
// does not condemn the table either: "PA" and "PJ" keep their names.
TEST(Hiscores, ScoreAtTheLimitAndMarkerOriginStillPass) {
    ScratchDir dir;
    std::vector<unsigned char> bytes = plainTable();
    int32_t limit = HISCORE_LIMIT;
    std::memcpy(&bytes[12], &limit, 4);
    bytes[9] = HISCORE_MARKER;
    writeScrambled(bytes);
    loadHiscores();
    EXPECT_EQ(hiscores[0].score, HISCORE_LIMIT);
    EXPECT_STREQ(hiscores[0].name, "PA");
    EXPECT_STREQ(hiscores[9].name, "PJ");
}

TEST(Hiscores, AFailedWriteKeepsTheOldFileAndTheNewTableInMemory) {
    ScratchDir dir;
    writeScrambled(plainTable());
    loadHiscores();
    const std::string before = readFile("hiscores.dat");
    // A directory under the temporary file's name makes it impossible to create. The save still
    // reports the rank and updates memory, and the old file survives because it is not touched
    // until the new one is written.
    std::filesystem::create_directory("hiscores.dat.tmp"); // blocks the write
    EXPECT_EQ(saveHiscores(2000, "NEW"), 0);
    EXPECT_STREQ(hiscores[0].name, "NEW");
    EXPECT_EQ(readFile("hiscores.dat"), before);
}

} // namespace
