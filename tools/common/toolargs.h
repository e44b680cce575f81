#pragma once

// What the stage tools share on their command lines: whole numbers and whole text files.

#include <string>

// A whole number low..high and nothing else.
bool wholeNumber(const std::string &text, int low, int high, int *value);

// The whole text of a file; false, said on standard error as TOOL's, when it cannot be read.
bool readWholeText(const char *tool, const std::string &path, std::string *text);
