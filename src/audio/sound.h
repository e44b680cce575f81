#pragma once

// Sound effects (numbers 0..12, the order of snd_name) and music modules (0..12, the
// order of musix) through the mixer. Game code sees music only as a pointer.
struct _Mix_Music;
typedef struct _Mix_Music Mix_Music;

constexpr int NUM_SFX = 13;
constexpr int NUM_MUSIC = 13;
constexpr int MUSIC_TITLE = 0;
constexpr int MUSIC_LEVEL_COMPLETE = 11;
constexpr int MUSIC_JINGLE = 12;

extern const char *const snd_name[NUM_SFX];
extern const char *const musix[NUM_MUSIC];

// Opens the mixer: 22050 Hz, 16-bit stereo, 16 effect channels. Fatal on failure.
void openAudio();
void closeAudio();

// Loads the 13 effects; a missing or undecodable one is fatal.
void loadSFX();
// Plays an effect once on a free channel; the channel, or -1 when all are busy.
int playSFX(int id);
void freeSFX(int id);

// The music index of a stage: its own for 1..10, the title's for the others.
int musicOfLevel(int level);
// A music module, or null when it cannot be read or decoded (the game stays silent).
Mix_Music *loadMusic(int index);
// Removes the finished hook, halts and frees; nothing for null.
void stopMusic(Mix_Music *music);
void playMusic(Mix_Music *music, int loops);
void fadeInMusic(Mix_Music *music, int loops, int ms);

// The mixer's 0..128 from a percentage, truncated.
int mixerVolume(int percent);
// Sets both mixer volumes from the percentages of the settings.
void applyVolumes();
