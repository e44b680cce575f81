#pragma once

// The one reader of line-based text files, shared by the game's input files and every
// tool's source format: lines, the words of a line once its comment is cut, and the
// "file:line" a fault is reported at.

#include <string>
#include <string_view>
#include <vector>

// The lines of text, split at '\n'; a final newline ends the last line rather than starting
// an empty one.
std::vector<std::string_view> textLines(std::string_view text);

// The blank-separated words of a line, up to the first `comment` character.
std::vector<std::string> lineWords(std::string_view line, char comment = '#');

// "file:line", the place a fault in a text file is reported at.
std::string fileLine(std::string_view file, int line);
