/*
 * Pins down how text is cut into lines, how a line is cut into words up to its comment sign, and
 * how a place in a file is written.
 */
#include "data/textlines.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

TEST(TextLines, LinesEndAtNewlinesAndAFinalNewlineAddsNone) {
    EXPECT_EQ(textLines(""), std::vector<std::string_view>{});
    EXPECT_EQ(textLines("a\n"), std::vector<std::string_view>{"a"});
    EXPECT_EQ(textLines("a\n\nb"), (std::vector<std::string_view>{"a", "", "b"}));
    // Two newlines end two lines, the second one empty; no third follows.
    EXPECT_EQ(textLines("a\n\n"), (std::vector<std::string_view>{"a", ""}));
}

TEST(TextLines, WordsStopAtTheComment) {
    // Carriage returns count as blanks, so the last word of the cell line is name without its \r.
    const struct {
        const char *line;
        char comment;
        Words words;
    } cases[] = {
        {"", '#', {}},
        {"   \t\r", '#', {}},
        {"# all comment", '#', {}},
        {"left x3  # walk", '#', {"left", "x3"}},
        {"\tcell 4\tname\r", '#', {"cell", "4", "name"}},
        {"C-4 1 ; a note", ';', {"C-4", "1"}},
        {"C#4 1", ';', {"C#4", "1"}}, // another file's comment sign is a plain character
    };
    for (const auto &c : cases)
        EXPECT_EQ(lineWords(c.line, c.comment), c.words) << '"' << c.line << '"';
}

TEST(TextLines, FaultsNameFileAndLine) {
    EXPECT_EQ(fileLine("stage.txt", 12), "stage.txt:12");
}

} // namespace
