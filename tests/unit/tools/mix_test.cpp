// The game's mix at the default volumes, from the modules and effects as shipped: the
// music uses the range, the stage tracks sit level with each other, and every effect
// stands clear above the music without the two together reaching full scale.

#include "../support/scratch_dir.h"
#include "audio/sound.h"
#include "audio/volume.h"
#include "common/modrender.h"
#include "common/sfx.h"
#include "data/winzda.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

double decibels(double fullScaleShare) {
    return 20 * std::log10(std::max(fullScaleShare, 1e-10));
}

struct Level {
    std::string name;
    int peak = 0;          // largest sample, either side
    double rms = -200;     // dB over both sides
    double average = -200; // loudness of the whole, as the effects are measured, louder side
    double loudest = -200; // loudness of its loudest second, louder side
    double seconds = 0;
    std::vector<int16_t> samples; // music: interleaved left, right; effects: mono, as shipped
    double peakDb() const { return decibels(peak / 32768.0); }
};

std::vector<uint8_t> entry(int kind, const char *name, const char *extension) {
    int size = 0;
    unsigned char *bytes = loadZDAFile(kind, name, extension, &size);
    std::vector<uint8_t> out(bytes, bytes + (bytes ? size : 0));
    std::free(bytes);
    return out;
}

Level measureMusic(const char *name, const std::vector<uint8_t> &module) {
    Level level;
    level.name = name;
    std::string error;
    // One pass: the longest plays a little over two minutes.
    std::optional<mod::Rendering> r = mod::renderModule(module, 200, 1, error);
    EXPECT_TRUE(r) << name << ": " << error;
    if (!r) return level;
    if (r->finishedAt >= 0) r->samples.resize(size_t(r->finishedAt) * 2);
    level.seconds = double(r->frames()) / mod::RENDER_RATE;
    double energy = 0;
    wav::Sound sides[2];
    for (size_t i = 0; i < r->samples.size(); ++i) {
        const int16_t s = r->samples[i];
        level.peak = std::max(level.peak, std::abs(int(s)));
        energy += double(s) * s;
        sides[i % 2].samples.push_back(s);
    }
    level.samples = r->samples;
    level.rms = decibels(std::sqrt(energy / double(std::max<size_t>(1, r->samples.size()))) / 32768);
    for (const wav::Sound &side : sides) {
        level.average = std::max(level.average, sfx::loudness(side, level.seconds));
        level.loudest = std::max(level.loudest, sfx::loudness(side, 1.0));
    }
    return level;
}

// Effects as the mixer plays them at the default volume: each sample times volume / 128.
const double EFFECT_GAIN = mixerVolume(DEFAULT_SFX_PERCENT) / 128.0;

Level measureEffect(const char *name, const std::vector<uint8_t> &file) {
    Level level;
    level.name = name;
    std::string error;
    const std::optional<wav::Sound> sound = wav::decode(file, error);
    EXPECT_TRUE(sound) << name << ": " << error;
    if (!sound) return level;
    level.samples = sound->samples;
    for (int16_t s : sound->samples)
        level.peak = std::max(level.peak, int(std::abs(int(s)) * EFFECT_GAIN));
    level.loudest = sfx::loudness(*sound) + decibels(EFFECT_GAIN);
    return level;
}

class Mix : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        ScratchDir dir;
        std::filesystem::create_directory_symlink(std::filesystem::path(QUOBB_BUILD) / "data", "data");
        openArchives();
        for (int i = 0; i < NUM_MUSIC; ++i)
            music_.push_back(measureMusic(musix[i], entry(ZDA_MUSIC, musix[i], "mod")));
        for (int i = 0; i < NUM_SFX; ++i)
            effects_.push_back(measureEffect(snd_name[i], entry(ZDA_SOUND, snd_name[i], "wav")));
        closeArchives();
        // The table a maintainer reads when a check fails.
        for (const Level &l : music_)
            std::printf(
                "%-16s %5.1f s  peak %6.1f dBFS  RMS %6.1f dB  loudness %6.1f, loudest second %6.1f\n",
                l.name.c_str(), l.seconds, l.peakDb(), l.rms, l.average, l.loudest);
        for (const Level &l : effects_)
            std::printf("%-16s peak %6.1f dBFS  loudness %6.1f at the default volume\n", l.name.c_str(),
                        l.peakDb(), l.loudest);
    }
    static void TearDownTestSuite() {
        music_.clear();
        effects_.clear();
    }
    // The title and the stages: the music that effects play over.
    static std::vector<Level> underPlay() { return {music_.begin(), music_.begin() + MUSIC_LEVEL_COMPLETE}; }

    static inline std::vector<Level> music_, effects_;
};

TEST_F(Mix, EveryTrackUsesTheRangeAndLeavesRoomForTheEffects) {
    ASSERT_EQ(music_.size(), size_t(NUM_MUSIC));
    for (const Level &l : music_) {
        EXPECT_GE(l.rms, -22) << l.name << " is too quiet";
        EXPECT_LE(l.rms, -18) << l.name << " is too loud";
        EXPECT_LE(l.peakDb(), -4) << l.name << " leaves the effects no room";
    }
}

TEST_F(Mix, StageTracksSitLevelWithEachOther) {
    const auto [quietest, loudest] =
        std::minmax_element(music_.begin() + 1, music_.begin() + MUSIC_LEVEL_COMPLETE,
                            [](const Level &a, const Level &b) { return a.rms < b.rms; });
    EXPECT_LE(loudest->rms - quietest->rms, 1.5) << loudest->name << " against " << quietest->name;
}

TEST_F(Mix, EveryEffectStandsAboveTheMusicAtTheDefaultVolume) {
    ASSERT_EQ(effects_.size(), size_t(NUM_SFX));
    for (const Level &e : effects_)
        for (const Level &m : underPlay()) {
            // Clear of the music as a whole, and heard even over its loudest second...
            EXPECT_GE(e.loudest - m.average, 3) << e.name << " drowns in " << m.name;
            EXPECT_GE(e.loudest - m.loudest, 1) << e.name << " drowns in the loudest of " << m.name;
            // ...but not a shout over it.
            EXPECT_LE(e.loudest - m.average, 8) << e.name << " is far too loud over " << m.name;
        }
}

TEST_F(Mix, NoEffectClipsOverTheMusic) {
    // The mixer adds each effect, scaled by its volume and in both sides, onto the music
    // and clamps the sum. Started every half second through every track, no sum may
    // reach full scale.
    const int volume = mixerVolume(DEFAULT_SFX_PERCENT);
    for (const Level &e : effects_)
        for (const Level &m : underPlay()) {
            int loudest = 0;
            const size_t frames = m.samples.size() / 2;
            for (size_t start = 0; start < frames; start += mod::RENDER_RATE / 2)
                for (size_t i = 0; i < e.samples.size() && start + i < frames; ++i) {
                    const int effect = e.samples[i] * volume / 128;
                    for (int side = 0; side < 2; ++side)
                        loudest = std::max(loudest, std::abs(m.samples[2 * (start + i) + side] + effect));
                }
            EXPECT_LT(loudest, 32767) << e.name << " clips over " << m.name;
        }
}

} // namespace
