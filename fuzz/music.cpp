// Music from outside, loaded as the game loads a module (the mixer also takes WAV, Ogg and
// others under that name) and played for a few of the mixer's buffers, then freed.
#include "audio/sound.h"
#include "support/audio.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size) {
    openDummyAudioOnce();
    if (size == 0) return 0;
    unsigned char *bytes = static_cast<unsigned char *>(std::malloc(size));
    std::memcpy(bytes, data, size);
    Mix_Music *music = decodeMusic(bytes, int(size));
    if (!music) return 0;
    playMusic(music, 0);
    SDL_Delay(12); // two of the mixer's buffers, read from the bytes while they play
    stopMusic(music);
    return 0;
}
