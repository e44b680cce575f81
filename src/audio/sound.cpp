#include "audio/sound.h"

#include "app/debug.h"
#include "audio/volume.h"
#include "data/winzda.h"
#include "game/gamestate.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdio>
#include <cstdlib>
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
    "0.quobb3-title", "1.labyrinth",     "2.anctemple",     "3.happytimes",    "4.almostthere",
    "5.risingsun",    "6.deepwildness",  "7.thechallenge",  "8.twinrainbow",   "9.yist",
    "10.tastyflowers", "x.levelcomplete", "y.jingle",
};

namespace {

constexpr int FREQUENCY = 22050;
constexpr int CHANNELS = 2;
constexpr int CHUNK_FRAMES = 128;
constexpr int EFFECT_CHANNELS = 16;

Mix_Chunk *snd_data[NUM_SFX] = {};

} // namespace

namespace {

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

void closeAudio() { Mix_CloseAudio(); }

void loadSFX() {
    for (int id = 0; id < NUM_SFX; id++) {
        int size = 0;
        unsigned char *data = loadZDAFile(ZDA_SOUND, snd_name[id], "wav", &size);
        if (!data) error("Can't load sound file", snd_name[id]);
        SDL_RWops *reader = SDL_RWFromMem(data, size);
        snd_data[id] = Mix_LoadWAV_RW(reader, 0);
        SDL_FreeRW(reader);
        std::free(data);
        if (!snd_data[id]) error("Unable to load sound", Mix_GetError());
    }
}

int playSFX(int id) { return Mix_PlayChannelTimed(-1, snd_data[id], 0, -1); }

void freeSFX(int id) {
    if (snd_data[id]) Mix_FreeChunk(snd_data[id]);
    snd_data[id] = nullptr;
}

int musicOfLevel(int level) { return level >= 1 ? (level - 1) % STAGE_COUNT + 1 : MUSIC_TITLE; }

Mix_Music *loadMusic(int index) {
    int size = 0;
    unsigned char *data = loadZDAFile(ZDA_MUSIC, musix[index], "mod", &size);
    if (!data) return nullptr;
    SDL_RWops *reader = SDL_RWFromMem(data, size);
    Mix_Music *music = Mix_LoadMUS_RW(reader);
    SDL_FreeRW(reader);
    std::free(data);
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
}

void playMusic(Mix_Music *music, int loops) { Mix_PlayMusic(music, loops); }

void fadeInMusic(Mix_Music *music, int loops, int ms) { Mix_FadeInMusic(music, loops, ms); }

int mixerVolume(int percent) { return percent * MIX_MAX_VOLUME / 100; }

void applyVolumes() {
    _sfx_volume_ = mixerVolume(_sfx_volume_100_);
    _mus_volume_ = mixerVolume(_mus_volume_100_);
    Mix_Volume(-1, _sfx_volume_);
    Mix_VolumeMusic(_mus_volume_);
}
