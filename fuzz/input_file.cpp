// An input file from outside (-play): every line either reads back unchanged through its
// written form or is refused with a reason; nothing else may happen.
#include "input/inputsource.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        InputRecord record, again;
        int count = 0, againCount = 0;
        std::string problem;
        if (parseInputLine(text.substr(start, end - start), record, count, problem)) {
            if (count > 0) {
                if (!parseInputLine(formatInputLine(record, count), again, againCount, problem))
                    __builtin_trap();
                if (!(again == record) || againCount != count) __builtin_trap();
            }
        } else if (problem.empty()) {
            __builtin_trap();
        }
        start = end + 1;
    }
    return 0;
}
