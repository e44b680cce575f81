// A sound effect from outside: the header check refuses what the mixer's conversion cannot
// take, and whatever passes is decoded and played by the mixer without a fault.
#include "audio/sound.h"
#include "support/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size) {
    openDummyAudioOnce();
    Mix_Chunk *chunk = decodeSFX(data, int(size));
    if (!chunk) return 0;
    if (!usableWAV(data, int(size))) __builtin_trap(); // decoded what the check refused
    const int channel = Mix_PlayChannelTimed(-1, chunk, 0, -1);
    SDL_Delay(1); // lets the mixer's thread take a buffer of it
    if (channel >= 0) Mix_HaltChannel(channel);
    Mix_FreeChunk(chunk);
    return 0;
}
