// A search route from outside, as stagesim reads it: waypoints inside the stage's rows, or a
// refusal naming the line at fault.
#include "stagesim/route.h"

#include "world/stagefile.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size) {
    std::vector<Waypoint> route;
    std::string why;
    if (!parseRoute(std::string_view(reinterpret_cast<const char *>(data), size), "route", &route, &why)) {
        if (why.rfind("route:", 0) != 0) std::abort();
        return 0;
    }
    for (const Waypoint &w : route)
        if (w.column < 0 || w.row < 0 || w.row >= STAGE_ROWS) std::abort();
    return 0;
}
