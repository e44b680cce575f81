#include "input/controls.h"
#include "input/inputsource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The README's list of the input file's words is the parser's and the writer's table.
TEST(InputWords, TheReadmeListsExactlyTheTable) {
    std::ifstream in(QUOBB_FIXTURES "/../../README.md");
    ASSERT_TRUE(in);
    std::vector<std::string> rows;
    bool inTable = false;
    for (std::string line; std::getline(in, line);) {
        if (line == "| Word | Meaning |")
            inTable = true;
        else if (inTable && line.starts_with("| `"))
            rows.push_back(line);
        else if (inTable && !line.starts_with("|---"))
            break;
    }
    std::vector<std::string> expected;
    for (const InputWord &w : input_words)
        expected.push_back(std::string("| `") + w.word + "` | " + w.meaning + " |");
    EXPECT_EQ(rows, expected);

    const std::string controls = input_words[0].meaning;
    ASSERT_EQ(input_words[0].kind, WordKind::CONTROL);
    for (const Control &c : controlTable())
        EXPECT_NE(controls.find(std::string("`") + c.name + "`"), std::string::npos) << c.name;
}

// Every word of the table, written as the README shows it, reads as a line (the numbers
// filled in); lines of their own are taken by the file reader, not as polls.
TEST(InputWords, EveryWordOfTheTableReads) {
    for (const InputWord &w : input_words) {
        if (w.kind == WordKind::LINE) continue;
        std::string word = w.word;
        if (const size_t at = word.find("CONTROL"); at != std::string::npos) word.replace(at, 7, "up");
        if (word.ends_with('N')) word.back() = '3';
        InputRecord record;
        int count = 0;
        std::string problem;
        EXPECT_TRUE(parseInputLine(word, record, count, problem)) << word << ": " << problem;
        EXPECT_FALSE(parseInputLine(w.word == std::string("-") ? "--" : word + "z", record, count, problem))
            << word;
    }
}

} // namespace
