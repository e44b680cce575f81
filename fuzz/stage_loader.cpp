// Stage bytes from outside: the loader accepts or refuses them, and whatever it builds
// survives a few hundred frames of the world, all without a read or write outside the maps.
// (How the bytes script the run: support/stage_run.h.)
#include "support/stage_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    stagerun::play(data, size, 300, [](int, Figure *) {});
    return 0;
}
