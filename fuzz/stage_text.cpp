// Stage text from outside, as the stage compiler reads it: a text it accepts must write back
// out as text that reads as the very same stage.
#include "world/stagetext.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    std::string why;
    const auto stage = parseStageText(text, &why);
    if (!stage) {
        if (why.empty()) std::abort(); // a refusal always says where and why
        return 0;
    }
    const auto written = writeStageText(*stage);
    if (!written) return 0; // more different tiles than the legend has characters
    const auto again = parseStageText(*written);
    if (!again || again->tiles != stage->tiles) std::abort();
    return 0;
}
