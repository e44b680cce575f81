#pragma once

// The route the search is told the way by: one waypoint a line, "COLUMN ROW" counted from 1
// as in the stage text (# starts a comment).

#include "search.h"

#include <string>
#include <string_view>
#include <vector>

// Adds the waypoints of text to route; false with "PATH:LINE: what is wrong" in *why when a
// line is no waypoint.
bool parseRoute(std::string_view text, const std::string &path, std::vector<Waypoint> *route,
                std::string *why);
