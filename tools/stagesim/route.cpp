/*
 * Turns route text into zero-based cells for the search, stopping at the first bad line.
 */
#include "route.h"

#include "common/toolargs.h"
#include "data/textlines.h"
#include "world/stagefile.h"

#include <climits>

bool parseRoute(std::string_view text, const std::string &path, std::vector<Waypoint> *route,
                std::string *why) {
    int lineNumber = 0;
    for (std::string_view line : textLines(text)) {
        lineNumber++;
        const std::vector<std::string> words = lineWords(line);
        if (words.empty()) continue;
        int column = 0, row = 0;
        // Only the row gets its real limit here; main checks the column against mapLength once the
        // stage is loaded.
        if (words.size() != 2 || !wholeNumber(words[0], 1, INT_MAX, &column) ||
            !wholeNumber(words[1], 1, STAGE_ROWS, &row)) {
            *why = fileLine(path, lineNumber) + ": a waypoint is \"COLUMN ROW\", both counted from 1";
            return false;
        }
        // "12 5" is stored as column 11, row 4, and stays in route even if a later line fails.
        route->push_back({column - 1, row - 1});
    }
    return true;
}
