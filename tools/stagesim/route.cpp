#include "route.h"

#include "data/textlines.h"
#include "world/stagefile.h"

#include <climits>
#include <cstdlib>

bool number(const char *text, int low, int high, int *value) {
    char *end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end == text || *end || n < low || n > high) return false;
    *value = int(n);
    return true;
}

bool parseRoute(std::string_view text, const std::string &path, std::vector<Waypoint> *route,
                std::string *why) {
    int lineNumber = 0;
    for (std::string_view line : textLines(text)) {
        lineNumber++;
        const std::vector<std::string> words = lineWords(line);
        if (words.empty()) continue;
        int column = 0, row = 0;
        if (words.size() != 2 || !number(words[0].c_str(), 1, INT_MAX, &column) ||
            !number(words[1].c_str(), 1, STAGE_ROWS, &row)) {
            *why = fileLine(path, lineNumber) + ": a waypoint is \"COLUMN ROW\", both counted from 1";
            return false;
        }
        route->push_back({column - 1, row - 1});
    }
    return true;
}
