// A paint script from outside, as the paint tool reads it: it paints a picture or is refused
// with a reason, never more.
#include "paint/script.h"

#include "support/scratch.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size) {
    ScratchFolder here;
    writeWholeFile("picture.paint", data, size);
    try {
        paintPicture("picture.paint");
    } catch (const std::runtime_error &) {
        // refused, with a reason
    }
    return 0;
}
