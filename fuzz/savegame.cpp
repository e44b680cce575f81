// A saved-progress file from outside reads as no progress or as a stage 1..10.
#include "game/savegame.h"

#include "support/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size) {
    ScratchFolder folder;
    writeWholeFile("savegame.dat", data, size);
    int stage = loadGame();
    if (stage < 0 || stage > 10) __builtin_trap();
    return 0;
}
