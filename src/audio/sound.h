#pragma once

// Sound effects (numbers 0..12, the order of snd_name) and music modules (0..12, the
// order of musix) through the mixer. Game code sees music only as a pointer.
struct _Mix_Music;
typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

// The effects by number, in the order of snd_name.
enum SoundEffect {
    SFX_KLONK = 0,  // menu cursor; a bump block flashes
    SFX_KRACK = 1,  // a block breaks, a mine goes off, a falling block lands
    SFX_AJ = 2,     // the figure dies; the answer yes to the quit question
    SFX_BLUBB = 3,  // a masky is stomped
    SFX_JIPIE = 4,  // confirmations, a stage complete
    SFX_CHEW = 5,   // a ring or a bonus is eaten
    SFX_KNIRK = 6,  // a checkpoint is reached
    SFX_TADA = 7,   // an extra life; a sample of the effects volume
    SFX_TRDOOR = 8, // a passage closes behind the figure
    SFX_BOINK = 9,  // a hidden trap snaps
    SFX_BAT = 10,   // a winged eye is stomped
    SFX_KLACK = 11, // a skull is stomped, a block starts to slide, the exit opens
    SFX_SPLASH = 12 // the figure dives into water
};

constexpr int NUM_SFX = 13;
constexpr int NUM_MUSIC = 13;
constexpr int MUSIC_TITLE = 0;
constexpr int MUSIC_LEVEL_COMPLETE = 11;
constexpr int MUSIC_JINGLE = 12;

extern const char *const snd_name[NUM_SFX];
extern const char *const musix[NUM_MUSIC];

// Opens the mixer: 22050 Hz, 16-bit stereo, 16 effect channels. Without a sound device it
// says so in one line and opens SDL's silent driver instead; fatal only when even that fails.
void openAudio();
void closeAudio();

// Loads the 13 effects; a missing or undecodable one is fatal, as is one whose header the
// mixer cannot convert.
void loadSFX();
// Whether an effect is a plain PCM WAV the mixer can convert: 1 or 2 channels of 8 or 16
// bits at 8000 .. 96000 Hz, every chunk up to the sound data within the bytes given.
bool usableWAV(const unsigned char *data, int size);
// The mixer's chunk of a usable WAV, or null; the bytes may be freed afterwards.
Mix_Chunk *decodeSFX(const unsigned char *data, int size);
// Plays an effect once on a free channel; the channel, or -1 when all are busy.
int playSFX(int id);
void freeSFX(int id);

// The music index of a stage: its own for 1..10, the title's for the others.
int musicOfLevel(int stage);
// A music module, or null when it cannot be read or decoded (the game stays silent). Its
// bytes stay loaded until stopMusic, since the mixer may stream from them.
Mix_Music *loadMusic(int index);
// Music from bytes on the heap, which it takes over: freed at once when they cannot be
// decoded, else with the music by stopMusic. Null when they cannot be decoded.
Mix_Music *decodeMusic(unsigned char *data, int size);
// Removes the finished hook, halts and frees, the music's bytes too; nothing for null.
void stopMusic(Mix_Music *music);
// Whether any music plays now.
bool musicPlaying();
void playMusic(Mix_Music *music, int loops);
void fadeInMusic(Mix_Music *music, int loops, int ms);

// The mixer's 0..128 from a percentage, truncated.
int mixerVolume(int percent);
// Sets both mixer volumes from the percentages of the settings.
void applyVolumes();
