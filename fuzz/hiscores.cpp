// A hiscore file from outside: whatever it holds, the table afterwards is one the game can
// show safely (terminated names, known origins, scores within the limit).
#include "data/hiscores.h"

#include "support/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size) {
    ScratchFolder folder;
    writeWholeFile("hiscores.dat", data, size);
    loadHiscores();
    for (const HiscoreEntry &entry : hiscores)
        if (entry.name[HISCORE_NAME_LENGTH] != 0 || entry.origin > HISCORE_MARKER || entry.score < 0 ||
            entry.score > HISCORE_LIMIT)
            __builtin_trap();
    return 0;
}
