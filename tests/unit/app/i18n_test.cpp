/*
 * Checks the single flat array of text pointers in which each language owns TEXT_COUNT consecutive
 * slots, so text n of a language sits at language * TEXT_COUNT + n. English is held to a fixture
 * file and to the characters the font covers, while the other languages are held to their empty
 * strings and null tails. The last test changes the global lang_id that getText reads.
 */
#include "base/i18n.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Accepts codes 32 to 90, space to 'Z', so a lower-case 'a' (97) fails.
bool fontCharacters(const std::string &text) {
    for (char c : text)
        if (c < 32 || c > 90) return false;
    return true;
}

TEST(Texts, EnglishIsCompleteAndDrawableByTheFont) {
    for (int n = 0; n < TEXT_COUNT; n++) {
        const char *text = translation[LANG_ENGLISH * TEXT_COUNT + n];
        ASSERT_NE(text, nullptr) << n;
        EXPECT_TRUE(fontCharacters(text)) << n << ": " << text;
    }
}

// Every English text but the credits (whose shape is checked below) against the table as
// written down in tests/fixtures/texts/english.txt: one "N \"TEXT\"" line each.
TEST(Texts, EnglishMatchesTheWrittenTable) {
    std::ifstream table(QUOBB_FIXTURES "/texts/english.txt");
    ASSERT_TRUE(table) << "no text table fixture";
    std::string line;
    int next = 0;
    while (std::getline(table, line)) {
        if (line.empty() || line[0] == '#') continue;
        const size_t open = line.find(" \"");
        ASSERT_TRUE(open != std::string::npos && line.back() == '"') << line;
        const int n = std::stoi(line.substr(0, open));
        ASSERT_EQ(n, next) << "the fixture skips or repeats a text";
        EXPECT_EQ(translation[LANG_ENGLISH * TEXT_COUNT + n], line.substr(open + 2, line.size() - open - 3))
            << "text " << n;
        next++;
    }
    // Catches a fixture that ends early, which the loop alone would pass.
    EXPECT_EQ(next, TEXT_CREDITS);
}

TEST(Texts, CreditsScrollInAndOutOfAnEmptyLine) {
    const std::string credits = translation[TEXT_CREDITS];
    ASSERT_EQ(credits.size(), 1007u);
    const std::string blanks(40, ' ');
    EXPECT_EQ(credits.substr(0, 40), blanks);
    EXPECT_EQ(credits.substr(967), blanks);
    // 40 blanks, 927 characters of body and 40 blanks make the 1007.
    const std::string body = credits.substr(40, 927);
    EXPECT_NE(body.front(), ' ');
    EXPECT_NE(body.back(), ' ');
}

TEST(Texts, OtherLanguagesHoldEmptySlotsThenNothing) {
    struct Slot {
        int language;
        int firstAbsent;
    };
    for (Slot slot : {Slot{LANG_GERMAN, 83}, Slot{LANG_FRENCH, 84}, Slot{LANG_SPANISH, 84}})
        for (int n = 0; n < TEXT_COUNT; n++) {
            const char *text = translation[slot.language * TEXT_COUNT + n];
            if (n < slot.firstAbsent)
                EXPECT_STREQ(text, "") << slot.language << "/" << n;
            else
                EXPECT_EQ(text, nullptr) << slot.language << "/" << n;
        }
}

TEST(Texts, LookupFollowsTheCurrentLanguage) {
    EXPECT_STREQ(getText(TEXT_GO_ON), "GO ON");
    lang_id = LANG_GERMAN;
    EXPECT_STREQ(getText(TEXT_GO_ON), "");
    // lang_id is global, so English is put back for whatever test runs next in this process.
    lang_id = LANG_ENGLISH;
}

} // namespace
