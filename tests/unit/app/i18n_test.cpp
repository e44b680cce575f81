#include "app/i18n.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
    EXPECT_STREQ(translation[0], "IMPALED TO DEATH");
    EXPECT_STREQ(translation[9], " HURRY:"); // lines up with the seven letters of "OXYGEN:"
    EXPECT_STREQ(translation[50], "ALREADY USED, CHOOSE ANOTHER ONE");
    EXPECT_STREQ(translation[82], "");
    EXPECT_STREQ(translation[88], "YOU HAVE BEEN WARNED!");
}

TEST(Texts, CreditsScrollInAndOutOfAnEmptyLine) {
    const std::string credits = translation[TEXT_CREDITS];
    ASSERT_EQ(credits.size(), 1007u);
    const std::string blanks(40, ' ');
    EXPECT_EQ(credits.substr(0, 40), blanks);
    EXPECT_EQ(credits.substr(967), blanks);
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
    lang_id = LANG_ENGLISH;
}

} // namespace
