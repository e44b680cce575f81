// The game's sound effects as built: each is in the sound archive, the mixer decodes it,
// and each is short, clean at both ends, unclipped, about as loud as the others and
// unlike any other.

#include "../support/scratch_dir.h"
#include "audio/sound.h"
#include "common/sfx.h"
#include "data/winzda.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

// Both limits are inclusive and apply to the decoded length. At 22050 samples a second, klonk's
// 0.04 to 0.15 s allows 882 to 3307 samples.
struct Effect {
    const char *name;
    double shortest, longest; // seconds
};

// In sound-number order, the order of the game's own table (checked below). Menu clicks and pickups come
// often and must be over quickly; the stage-complete cry and the extra-life fanfare may take longer.
const Effect effects[] = {
    {"klonk", 0.04, 0.15}, {"krack", 0.15, 0.6}, {"aj", 0.25, 0.8},    {"blubb", 0.1, 0.4},
    {"jipie", 0.3, 1.0},   {"chew", 0.08, 0.25}, {"knirk", 0.15, 0.6}, {"tada", 0.3, 1.0},
    {"trdoor", 0.1, 0.5},  {"boink", 0.15, 0.6}, {"bat", 0.1, 0.4},    {"klack", 0.05, 0.3},
    {"splash", 0.2, 0.8},
};

// The archive is read once for the whole suite and the tests share the raw bytes. files_[i] always
// belongs to effects[i], so every test can use one index for both.
class SoundEffects : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The link is made under the relative name "data", so the scratch directory has to be set
        // up first, and the archives can be opened only once the link exists.
        dir_ = new ScratchDir;
        std::filesystem::create_directory_symlink(std::filesystem::path(QUOBB_BUILD) / "data", "data");
        openArchives();
        for (const Effect &effect : effects) {
            int size = 0;
            unsigned char *bytes = loadZDAFile(ZDA_SOUND, effect.name, "wav", &size);
            // An entry that fails to load still adds an empty vector, which keeps later indices in
            // step with the table and lets a test name the missing effect.
            files_.emplace_back(bytes, bytes + (bytes ? size : 0));
            std::free(bytes);
        }
        closeArchives();
    }
    static void TearDownTestSuite() {
        delete dir_;
        files_.clear();
    }
    // EXPECT is used because gtest's ASSERT macros cannot return from a function with a result. A
    // failed decode is recorded and the caller gets an empty Sound.
    static wav::Sound sound(size_t i) {
        std::string error;
        std::optional<wav::Sound> decoded = wav::decode(files_[i], error);
        EXPECT_TRUE(decoded) << effects[i].name << ": " << error;
        return decoded.value_or(wav::Sound{});
    }
    static inline ScratchDir *dir_;
    static inline std::vector<std::vector<uint8_t>> files_;
};

TEST_F(SoundEffects, EveryEffectDecodesThroughTheMixer) {
    // The sizes must agree before the loop below indexes both tables by the same id.
    ASSERT_EQ(std::size(effects), size_t(NUM_SFX));
    for (int id = 0; id < NUM_SFX; ++id)
        ASSERT_STREQ(effects[id].name, snd_name[id]) << "sound " << id;
    // The final 0 keeps a driver already set in the environment; otherwise the dummy driver lets
    // the test run without a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 128), 0) << Mix_GetError();
    for (size_t i = 0; i < std::size(effects); ++i) {
        ASSERT_FALSE(files_[i].empty()) << effects[i].name << ".wav is not in the sound archive";
        // The stream reads straight from files_ without copying, so those bytes must stay alive
        // until it is closed. Passing 0 to the loader leaves closing to the next line.
        SDL_RWops *stream = SDL_RWFromMem(files_[i].data(), int(files_[i].size()));
        Mix_Chunk *chunk = Mix_LoadWAV_RW(stream, 0);
        SDL_RWclose(stream);
        EXPECT_TRUE(chunk) << effects[i].name << ": " << Mix_GetError();
        if (chunk) {
            EXPECT_GT(chunk->alen, 0u) << effects[i].name;
        }
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST_F(SoundEffects, EveryEffectIsShortCleanAndUnclipped) {
    for (size_t i = 0; i < std::size(effects); ++i) {
        const Effect &effect = effects[i];
        const wav::Sound s = sound(i);
        ASSERT_FALSE(s.samples.empty()) << effect.name;
        EXPECT_EQ(s.rate, 22050) << effect.name;
        const double seconds = double(s.samples.size()) / s.rate;
        EXPECT_GE(seconds, effect.shortest) << effect.name;
        EXPECT_LE(seconds, effect.longest) << effect.name;
        // Starting or stopping away from zero is an audible click.
        EXPECT_LT(std::abs(s.samples.front()), 64) << effect.name << " clicks as it starts";
        EXPECT_LT(std::abs(s.samples.back()), 64) << effect.name << " clicks as it ends";
        // Samples are compared by magnitude, so a deep negative swing counts as a peak too.
        // Widening to int matters: -32768 has no positive counterpart in 16 bits.
        const int peak =
            std::abs(int(*std::max_element(s.samples.begin(), s.samples.end(), [](int16_t a, int16_t b) {
                return std::abs(int(a)) < std::abs(int(b));
            })));
        EXPECT_LT(peak, 32000) << effect.name << " clips";
        EXPECT_GT(peak, 8000) << effect.name << " is nearly silent";
    }
}

TEST_F(SoundEffects, EffectsAreBalancedInLoudness) {
    // Any first value between -200 and 0 dB replaces both starting values, so one effect can be
    // quietest and loudest at once.
    double quietest = 0, loudest = -200;
    const char *quietestName = "", *loudestName = "";
    for (size_t i = 0; i < std::size(effects); ++i) {
        const double db = sfx::loudness(sound(i));
        if (db < quietest) quietest = db, quietestName = effects[i].name;
        if (db > loudest) loudest = db, loudestName = effects[i].name;
    }
    EXPECT_LE(loudest - quietest, 6) << loudestName << " at " << loudest << " dB against " << quietestName
                                     << " at " << quietest << " dB";
}

// Energy in octave bands over the whole sound, normalised: a rough fingerprint of its colour.
std::vector<double> colour(const wav::Sound &s) {
    std::vector<double> bands(8, 0.0);
    for (size_t b = 0; b < bands.size(); ++b) {
        // Band 0 covers 80 to 160 Hz, band 1 160 to 320 Hz, and so on. Steps of 6 % give 12 probe
        // frequencies in each octave, so no band gains from having more probes.
        const double low = 80 * std::exp2(double(b)), high = 2 * low;
        for (double f = low; f < high; f *= 1.06) {
            double re = 0, im = 0;
            // Correlating with both cosine and sine makes the energy independent of the wave's
            // phase at that frequency.
            for (size_t n = 0; n < s.samples.size(); ++n) {
                const double w = 2 * M_PI * f * double(n) / s.rate;
                re += s.samples[n] * std::cos(w);
                im += s.samples[n] * std::sin(w);
            }
            bands[b] += re * re + im * im;
        }
    }
    // Scaling to unit length removes overall loudness, so the dot product of two fingerprints
    // measures only how alike their shapes are, with 1 for identical ones.
    double norm = 0;
    for (double e : bands)
        norm += e * e;
    for (double &e : bands)
        e /= std::sqrt(norm);
    return bands;
}

TEST_F(SoundEffects, NoTwoEffectsSoundAlike) {
    std::vector<std::vector<double>> colours;
    std::vector<double> lengths;
    for (size_t i = 0; i < std::size(effects); ++i) {
        const wav::Sound s = sound(i);
        colours.push_back(colour(s));
        lengths.push_back(double(s.samples.size()));
    }
    for (size_t a = 0; a < colours.size(); ++a)
        for (size_t b = a + 1; b < colours.size(); ++b) {
            double similarity = 0;
            for (size_t k = 0; k < colours[a].size(); ++k)
                similarity += colours[a][k] * colours[b][k];
            // The gap is measured against the longer sound: 10000 and 8600 samples count as the
            // same length (1400 < 1500), 10000 and 8500 do not.
            const bool sameLength =
                std::fabs(lengths[a] - lengths[b]) < 0.15 * std::max(lengths[a], lengths[b]);
            // A pair fails only when both colour and length match; similar timbre is allowed if
            // the durations differ enough.
            EXPECT_FALSE(similarity > 0.97 && sameLength) << effects[a].name << " and " << effects[b].name
                                                          << " share colour " << similarity << " and length";
        }
}

} // namespace
