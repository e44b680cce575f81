/*
 * Cuts text into lines and lines into words; the lines are views into the caller's text, which
 * must outlive them, while the words are copies.
 */
#include "data/textlines.h"

#include <cctype>

std::vector<std::string_view> textLines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        // Steps over the newline: for "a\nb" start becomes 2, then 4, past the size of 3, which
        // ends the loop.
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> lineWords(std::string_view line, char comment) {
    line = line.substr(0, line.find(comment));
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            i++;
        const size_t from = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            i++;
        // Trailing blanks leave i equal to from, so they add no empty word.
        if (i > from) words.emplace_back(line.substr(from, i - from));
    }
    return words;
}

std::string fileLine(std::string_view file, int line) {
    return std::string(file) + ":" + std::to_string(line);
}
