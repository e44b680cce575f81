// The frame list of -dumpframes from outside: a list it accepts holds every number the text
// names, in order; anything else is refused without touching the choice made before.
#include "gfx/framedump.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    FrameChoice choice;
    choice.frames = {7};
    if (!parseFrameList(text.c_str(), choice)) {
        if (choice.frames != std::vector<uint32_t>{7}) std::abort();
        return 0;
    }
    if (choice.frames.empty() || !std::is_sorted(choice.frames.begin(), choice.frames.end())) std::abort();
    const std::string_view list(text.c_str()); // what the option sees: up to a zero byte
    if (size_t(std::count(list.begin(), list.end(), ',')) + 1 != choice.frames.size()) std::abort();
    return 0;
}
