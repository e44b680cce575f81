/*
 * Strict number parsing and whole-file reading for command-line tools.
 */
#include "common/toolargs.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

bool wholeNumber(const std::string &text, int low, int high, int *value) {
    char *end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first non-digit, so "12x" leaves *end at 'x'. Empty text would pass as 0
    // without its own test.
    if (text.empty() || *end || n < low || n > high) return false;
    *value = int(n);
    return true;
}

bool readWholeText(const char *tool, const std::string &path, std::string *text) {
    std::ifstream in(path);
    std::ostringstream all;
    all << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "%s: cannot read %s\n", tool, path.c_str());
        return false;
    }
    *text = all.str();
    return true;
}
