#include "base/gamestate.h"
#include "game/hsentry.h"
#include "input/keyhelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds one held-control set per poll, skipping the frames the repeat delay lets pass
// unread, as the entry's own loop does. Returns whether the last character was passed.
bool type(NameEntry &entry, const std::vector<int> &polls) {
    for (int held : polls) {
        entry.delay = 0;
        if (editName(&entry, held)) return true;
    }
    return false;
}

std::string stored(NameEntry entry) {
    cutName(&entry);
    return entry.name;
}

constexpr int U = CTRL_UP, D = CTRL_DOWN, L = CTRL_LEFT, R = CTRL_RIGHT;

TEST(NameEntry, StartsWithAnAUnderTheCursor) {
    NameEntry entry;
    startNameEntry(&entry);
    EXPECT_STREQ(entry.name, "A.......");
    EXPECT_STREQ(entry.cursor, "-       ");
    EXPECT_EQ(stored(entry), "A"); // start at once stores "A"
}

TEST(NameEntry, NamesTypedWithTheArrows) {
    struct Case {
        const char *what;
        std::vector<int> polls;
        const char *shown;  // the name on screen afterwards
        const char *cursor; // the cursor line
        const char *kept;   // what start would store now
    };
    const Case cases[] = {
        {"down from A wraps to blank", {D}, " .......", "-       ", " "},
        {"down from blank gives Z", {D, D}, "Z.......", "-       ", "Z"},
        {"up from Z gives blank, then A", {D, D, U, U}, "A.......", "-       ", "A"},
        {"up steps forward", {U, U}, "C.......", "-       ", "C"},
        {"three letters; dots ahead are never stored", {U, R, U, U, R, D}, "BC .....", "  -     ", "BC "},
        {"jump and pause move right like right", {CTRL_JUMP, CTRL_PAUSE}, "AAA.....", "  -     ", "AAA"},
        {"left at the first place does nothing", {L, U}, "B.......", "-       ", "B"},
        {"left from the fourth place keeps three", {R, R, R, L}, "AAAA....", "  -     ", "AAA"},
        {"nothing held changes nothing", {0, 0}, "A.......", "-       ", "A"},
        {"down wins over up", {U | D}, " .......", "-       ", " "},
    };
    for (const Case &c : cases) {
        NameEntry entry;
        startNameEntry(&entry);
        EXPECT_FALSE(type(entry, c.polls)) << c.what;
        EXPECT_STREQ(entry.name, c.shown) << c.what;
        EXPECT_STREQ(entry.cursor, c.cursor) << c.what;
        EXPECT_EQ(stored(entry), c.kept) << c.what;
    }
}

TEST(NameEntry, LeavingTheEighthPlaceCompletesAllEight) {
    NameEntry entry;
    startNameEntry(&entry);
    std::vector<int> polls;
    for (int i = 0; i < 7; i++)
        polls.insert(polls.end(), {U, R}); // B at every place
    EXPECT_FALSE(type(entry, polls));
    EXPECT_EQ(entry.pos, 7);
    EXPECT_TRUE(type(entry, {U, R}));
    EXPECT_EQ(stored(entry), "BBBBBBBB");
    EXPECT_STREQ(entry.cursor, "        ");
}

TEST(NameEntry, AChangeHoldsTheArrowsForTenFrames) {
    NameEntry entry;
    startNameEntry(&entry);
    editName(&entry, U);
    EXPECT_EQ(entry.delay, 10);
    entry.delay = 0;
    editName(&entry, 0);
    EXPECT_EQ(entry.delay, 0); // nothing held: read again at once
    editName(&entry, L);
    EXPECT_EQ(entry.delay, 0); // left at the first place is no change
}

TEST(NameEntry, AScoreMustBeatTheTenthEntry) {
    const int tenth = hiscores[HISCORE_COUNT - 1].score;
    hiscores[HISCORE_COUNT - 1].score = 50;
    score = 50; // a tie keeps the older entry: no name is asked for
    EXPECT_EQ(checkHiscore(nullptr), -1);
    hiscores[HISCORE_COUNT - 1].score = tenth;
    score = 0;
}

} // namespace
