/*
 * Builds WAV files in memory, sound or deliberately damaged, and runs them through the header
 * check, the archive packer and the SDL mixer. The tests that need archives pack them with the
 * real tool first, then call openArchives, and openAudio where something is to be played or
 * decoded. Fatal load errors end the process, so they are checked in death tests that match the
 * printed message.
 */
#include "audio/sound.h"

#include "../support/scratch_dir.h"
#include "data/winzda.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The cases fill this in field order, so {22050, 1, 16, 1 << 20} changes only the data length.
// dataLength has 64 bits so that a recorded length of 0xFFFFFFFF stays distinct from the -1
// marker.
struct WavHeader {
    uint32_t rate = 22050;
    uint16_t channels = 1, bits = 16;
    int64_t dataLength = -1; // -1: the true length
};

// Writes the low bytes first, as WAV requires: 22050 (0x5622) in two bytes becomes 0x22 0x56.
void put(std::string &out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; i++)
        out += char(value >> (8 * i));
}

// A tenth of a second of a quiet saw tooth, as a WAV with this header.
std::string wav(const WavHeader &h) {
    std::string samples;
    // Rates of 0 or 2^31 fall back to 2205 frames, so a broken rate neither empties the file nor
    // makes it huge. 1 Hz and 2 Hz divide down to no frames.
    const int frames = int(h.rate > 0 && h.rate < 200000 ? h.rate / 10 : 2205);
    for (int i = 0; i < frames * std::max<int>(h.channels, 1); i++)
        put(samples, uint32_t((i % 64) * 64), h.bits / 8);
    std::string out = "RIFF";
    // The header takes 44 bytes, and the RIFF size leaves out its own first 8, hence 36 plus the
    // samples.
    put(out, uint32_t(36 + samples.size()), 4);
    out += "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2);
    put(out, h.channels, 2);
    put(out, h.rate, 4);
    put(out, h.rate * h.channels * h.bits / 8, 4);
    put(out, h.channels * h.bits / 8, 2);
    put(out, h.bits, 2);
    out += "data";
    put(out, uint32_t(h.dataLength < 0 ? samples.size() : h.dataLength), 4);
    return out + samples;
}

// A WAV with a chunk of odd length (and its pad byte) between the format and the data, which
// the mixer's reader walks without the pad byte.
std::string oddChunkBeforeData() {
    const std::string plain = wav({});
    std::string odd = "JUNK";
    // The chunk records 85 bytes but 86 follow, the last being the pad byte that RIFF adds after
    // an odd length.
    put(odd, 85, 4);
    odd += std::string(86, 'j');
    // Byte 36 is where "data" starts: 12 bytes of RIFF header, then 8 + 16 of format chunk.
    std::string out = plain.substr(0, 36) + odd + plain.substr(36);
    const uint32_t riff = uint32_t(out.size() - 8);
    // The RIFF size at bytes 4 to 7 must grow with the inserted chunk, so that the chunk's
    // position is the only oddity.
    for (int i = 0; i < 4; i++)
        out[4 + i] = char(riff >> (8 * i));
    return out;
}

// Packs the given entries (name and bytes) into data/KIND.zda with the real tool.
void pack(const char *archive, const std::vector<std::pair<std::string, std::string>> &entries) {
    std::string command = QUOBB_BUILD "/tools/zdapack create data/" + std::string(archive) + ".zda";
    for (const auto &[name, bytes] : entries) {
        // The file name doubles as the entry name, so it must be exactly what the loader will look
        // up, extension included.
        writeFile(name, bytes);
        command += " " + name;
    }
    std::filesystem::create_directories("data");
    ASSERT_EQ(std::system((command + " > /dev/null").c_str()), 0);
}

class Mixer : public testing::Test {
  protected:
    void SetUp() override {
        // The final 0 keeps a value already in the environment. It has to be set before openAudio,
        // since SDL reads it when audio starts.
        setenv("SDL_AUDIODRIVER", "dummy", 0); // headless, unless told otherwise
        openAudio();
    }
    void TearDown() override {
        closeAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    ScratchDir dir;
};

TEST_F(Mixer, MusicStreamedFromItsBytesPlaysAfterLoading) {
    // A WAV under a module's name: the mixer streams it from the loaded bytes while it plays.
    pack("music", {{std::string(musix[MUSIC_TITLE]) + ".mod", wav({})}});
    openArchives();
    // The second round shows that stopping and releasing the music leaves the archive ready to
    // load it again.
    for (int round = 0; round < 2; round++) {
        Mix_Music *music = loadMusic(MUSIC_TITLE);
        ASSERT_NE(music, nullptr);
        playMusic(music, 0);
        // The sample lasts 2205 / 22050 s = 100 ms, so after 30 ms the mixer must still be reading
        // from the loaded bytes.
        SDL_Delay(30);
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        stopMusic(music);
    }
    closeArchives();
}

TEST(Sound, OnlyPlainWavsTheMixerCanConvertAreUsable) {
    const auto usable = [](const std::string &bytes) {
        return usableWAV(reinterpret_cast<const unsigned char *>(bytes.data()), int(bytes.size()));
    };
    EXPECT_TRUE(usable(wav({})));
    EXPECT_TRUE(usable(wav({44100, 2, 8})));
    const struct {
        const char *what;
        std::string bytes;
    } refused[] = {
        {"0 Hz", wav({0})},
        {"1 Hz", wav({1})},
        {"2 Hz", wav({2})},
        {"2^31 Hz", wav({0x80000000u})},
        {"no channels", wav({22050, 0})},
        {"three channels", wav({22050, 3})},
        {"12-bit samples", wav({22050, 1, 12})},
        {"data past the entry", wav({22050, 1, 16, 1 << 20})},
        {"data length 2^32 - 1", wav({22050, 1, 16, 0xFFFFFFFF})},
        {"cut inside the format", wav({}).substr(0, 30)},
        {"no data chunk", wav({}).substr(0, 36)},
        {"not a WAV", "RIFX" + wav({}).substr(4)},
        {"an odd chunk before the data", oddChunkBeforeData()},
    };
    for (const auto &r : refused)
        EXPECT_FALSE(usable(r.bytes)) << r.what;
}

TEST(Sound, StagesPlayTheirOwnMusicOthersTheTitles) {
    // Level 11 wraps to music 1 rather than indexing past the stage pieces, and -1 falls back to
    // the title's 0.
    const struct { int level, music; } cases[] = {{1, 1}, {10, 10}, {5, 5}, {0, 0}, {-1, 0}, {11, 1}};
    for (auto c : cases)
        EXPECT_EQ(musicOfLevel(c.level), c.music) << c.level;
    EXPECT_STREQ(musix[musicOfLevel(10)], "10.tastyflowers");
    EXPECT_STREQ(musix[MUSIC_JINGLE], "y.jingle");
}

// Percent times 128 / 100, rounded down: 95 gives 121.6 and so 121, 15 gives 19.2 and so 19.
TEST(Sound, PercentToMixerVolumeTruncates) {
    const struct {
        int percent, mixer;
    } cases[] = {{100, 128}, {95, 121}, {50, 64}, {15, 19}, {5, 6}, {0, 0}};
    for (auto c : cases)
        EXPECT_EQ(mixerVolume(c.percent), c.mixer) << c.percent;
}

TEST(Sound, MissingMusicIsSilenceNotAnError) {
    ScratchDir dir;
    openArchives();
    EXPECT_EQ(loadMusic(MUSIC_TITLE), nullptr);
    // Callers may hand back the null they got from loadMusic, so stopMusic has to accept it.
    stopMusic(nullptr);
    closeArchives();
}

TEST(SoundDeathTest, AnEffectWithADamagedHeaderIsFatalAndNamed) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (WavHeader damage : {WavHeader{0}, WavHeader{1}, WavHeader{0x80000000u}, WavHeader{22050, 0}}) {
        ScratchDir dir;
        std::vector<std::pair<std::string, std::string>> effects;
        // Every other effect is intact, so the name in the message must come from the damaged one.
        for (int id = 0; id < NUM_SFX; id++)
            effects.push_back(
                {std::string(snd_name[id]) + ".wav", wav(id == SFX_KRACK ? damage : WavHeader{})});
        pack("sound", effects);
        // The statement runs in a child process, so the redirected stdout and the opened audio
        // never reach this one.
        EXPECT_EXIT(
            {
                dup2(STDERR_FILENO, STDOUT_FILENO);
                openArchives();
                openAudio();
                loadSFX();
            },
            testing::ExitedWithCode(1), "^Unable to load sound: krack\n$")
            << damage.rate << " Hz, " << damage.channels << " channels";
    }
}

// With no archive at all, the first effect that loadSFX asks for is the one named.
TEST(SoundDeathTest, AMissingEffectIsFatalAndNamed) {
    ScratchDir dir;
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            openArchives();
            loadSFX();
        },
        testing::ExitedWithCode(1), "^Can't load sound file: klonk\n$");
}

} // namespace
