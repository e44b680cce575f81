// A settings file from outside: any bytes must read without leaving the buffer, and the
// volumes must end within 0..100.
#include "audio/volume.h"
#include "input/config.h"
#include "input/controls.h"

#include "support/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size) {
    ScratchFolder folder;
    resetDefaultControls();
    _mus_volume_100_ = 100;
    _sfx_volume_100_ = 15;
    _gph_volume = 50;
    writeWholeFile("quobb3.cfg", data, size);
    loadConfig();
    for (int volume : {_mus_volume_100_, _sfx_volume_100_, _gph_volume})
        if (volume < 0 || volume > 100) __builtin_trap();
    return 0;
}
