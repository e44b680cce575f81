#pragma once
// The game's mixer on SDL's dummy audio driver, opened once for a whole fuzzing run.
#include "audio/sound.h"

#include <cstdlib>

inline void openDummyAudioOnce() {
    static const bool opened = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        openAudio();
        return true;
    }();
    (void)opened;
}
