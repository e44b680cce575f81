#include "audio/sound.h"

#include "app/debug.h"
#include "app/trace.h"
#include "audio/volume.h"
#include "data/le32.h"
#include "data/winzda.h"
#include "game/gamestate.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

const char *const snd_name[NUM_SFX] = {
    "klonk",  // menu cursor; a bumped block flashes
    "krack",  // a block breaks; an explosion; a falling block lands
    "aj",     // the figure dies
    "blubb",  // a masky is stomped
    "jipie",  // stage complete and other confirmations
    "chew",   // a ring or another eatable item
    "knirk",  // a checkpoint
    "tada",   // an extra life; the effects volume sample
    "trdoor", // a passage closes behind the figure
    "boink",  // a hidden trap snaps
    "bat",    // a winged eye is stomped
    "klack",  // a skull is stomped; a block slides; the exit opens
    "splash", // into the water
};

const char *const musix[NUM_MUSIC] = {
    "0.quobb3-title",  "1.labyrinth",     "2.anctemple",    "3.happytimes",  "4.almostthere",
    "5.risingsun",     "6.deepwildness",  "7.thechallenge", "8.twinrainbow", "9.yist",
    "10.tastyflowers", "x.levelcomplete", "y.jingle",
};

namespace {

constexpr int FREQUENCY = 22050;
constexpr int CHANNELS = 2;
constexpr int CHUNK_FRAMES = 128;
constexpr int EFFECT_CHANNELS = 16;

constexpr int LOWEST_RATE = 8000; // beyond these the mixer's conversion breaks down
constexpr int HIGHEST_RATE = 96000;

Mix_Chunk *snd_data[NUM_SFX] = {};

// The mixer reads streamed music (WAV, Ogg, ...) from its source while it plays, so the
// bytes and their reader live as long as the music; stopMusic frees all three.
struct LoadedMusic {
    Mix_Music *music;
    SDL_RWops *reader;
    unsigned char *data;
};
constexpr int MUSIC_SLOTS = 4; // the game holds at most two at once
LoadedMusic loaded[MUSIC_SLOTS] = {};

// The mixer on the audio driver SDL chooses (or SDL_AUDIODRIVER names); false with SDL's
// reason when there is no device to open.
bool openMixer(std::string &problem) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == -1) {
        problem = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(FREQUENCY, AUDIO_S16LSB, CHANNELS, CHUNK_FRAMES) == -1) {
        problem = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

} // namespace

bool usableWAV(const unsigned char *data, int size) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return false;
    bool format = false;
    for (long at = 12; at + 8 <= size;) {
        const unsigned char *chunk = data + at;
        const long length = readLE32(chunk + 4);
        if (length > size - at - 8) return false; // a chunk running past the entry
        if (!format && std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16) return false;
            const uint32_t tag = readLE16(chunk + 8), channels = readLE16(chunk + 10),
                           rate = readLE32(chunk + 12);
            const uint32_t align = readLE16(chunk + 20), bits = readLE16(chunk + 22);
            if (tag != 1 || channels < 1 || channels > 2 || rate < LOWEST_RATE || rate > HIGHEST_RATE ||
                (bits != 8 && bits != 16) || align != channels * bits / 8)
                return false;
            format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            return format && length > 0;
        }
        at += 8 + length + (length & 1);
    }
    return false;
}

Mix_Chunk *decodeSFX(const unsigned char *data, int size) {
    if (!usableWAV(data, size)) return nullptr;
    SDL_RWops *reader = SDL_RWFromConstMem(data, size);
    Mix_Chunk *chunk = Mix_LoadWAV_RW(reader, 0);
    SDL_FreeRW(reader);
    return chunk;
}

void openAudio() {
    std::string problem;
    if (!openMixer(problem)) {
        // A desktop without a working sound device still plays, silently, as with -nosound.
        std::printf("No sound device (%s): playing without sound\n", problem.c_str());
        std::fflush(stdout);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!openMixer(problem)) error("Mix_OpenAudio", problem.c_str());
    }
    Mix_AllocateChannels(EFFECT_CHANNELS);
}

void closeAudio() {
    Mix_CloseAudio();
}

void loadSFX() {
    for (int id = 0; id < NUM_SFX; id++) {
        int size = 0;
        unsigned char *data = loadZDAFile(ZDA_SOUND, snd_name[id], "wav", &size);
        if (!data) error("Can't load sound file", snd_name[id]);
        // A header the mixer's conversion cannot take would crash inside it.
        const bool usable = usableWAV(data, size);
        snd_data[id] = usable ? decodeSFX(data, size) : nullptr;
        std::free(data);
        if (!usable) error("Unable to load sound", snd_name[id]);
        if (!snd_data[id]) error("Unable to load sound", Mix_GetError());
    }
}

int playSFX(int id) {
    return Mix_PlayChannelTimed(-1, snd_data[id], 0, -1);
}

void freeSFX(int id) {
    if (snd_data[id]) Mix_FreeChunk(snd_data[id]);
    snd_data[id] = nullptr;
}

int musicOfLevel(int stage) {
    return stage >= 1 ? (stage - 1) % STAGE_COUNT + 1 : MUSIC_TITLE;
}

Mix_Music *loadMusic(int index) {
    int size = 0;
    unsigned char *data = loadZDAFile(ZDA_MUSIC, musix[index], "mod", &size);
    Mix_Music *music = data ? decodeMusic(data, size) : nullptr;
    trace("music %s%s", musix[index], music ? "" : " missing");
    return music;
}

Mix_Music *decodeMusic(unsigned char *data, int size) {
    LoadedMusic *slot =
        std::find_if(loaded, loaded + MUSIC_SLOTS, [](const LoadedMusic &l) { return !l.music; });
    SDL_RWops *reader = SDL_RWFromMem(data, size);
    Mix_Music *music = slot != loaded + MUSIC_SLOTS ? Mix_LoadMUS_RW(reader) : nullptr;
    if (!music) {
        SDL_FreeRW(reader);
        std::free(data);
        return nullptr;
    }
    *slot = LoadedMusic{music, reader, data};
    return music;
}

bool musicPlaying() {
    return Mix_PlayingMusic() != 0;
}

void stopMusic(Mix_Music *music) {
    if (!music) return;
    Mix_HookMusicFinished(nullptr);
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    for (LoadedMusic &slot : loaded) {
        if (slot.music != music) continue;
        SDL_FreeRW(slot.reader);
        std::free(slot.data);
        slot = LoadedMusic{};
    }
}

void playMusic(Mix_Music *music, int loops) {
    Mix_PlayMusic(music, loops);
}

void fadeInMusic(Mix_Music *music, int loops, int ms) {
    Mix_FadeInMusic(music, loops, ms);
}

int mixerVolume(int percent) {
    return percent * MIX_MAX_VOLUME / 100;
}

void applyVolumes() {
    _sfx_volume_ = mixerVolume(_sfx_volume_100_);
    _mus_volume_ = mixerVolume(_mus_volume_100_);
    Mix_Volume(-1, _sfx_volume_);
    Mix_VolumeMusic(_mus_volume_);
}
