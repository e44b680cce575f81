// The effect synthesiser: descriptions are read strictly with errors that point at the
// line, and what it renders has the pitch, shape and loudness described.

#include "common/sfx.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A text that does not parse fails the test with the parser's message but does not stop it; the
// caller then gets a default Sound.
wav::Sound make(const std::string &text) {
    std::string error;
    std::optional<sfx::Effect> effect = sfx::parse(text, "test.sfx", error);
    EXPECT_TRUE(effect) << error;
    return effect ? sfx::render(*effect) : wav::Sound{};
}

// Upward zero crossings per second between two times: the pitch of a plain tone.
double pitch(const wav::Sound &s, double from, double to) {
    // The window must lie within the sound, since its end is not clamped.
    int crossings = 0;
    // Starting one past the first index keeps the look back at i - 1 inside the window. A zero
    // sample counts as positive, so a passage -5, 0, 5 is one crossing. For 441 Hz from 0.05 to
    // 0.45 s about 176 crossings over 0.4 s give 440, and one crossing more or less moves the
    // result by 2.5 Hz.
    const size_t a = size_t(from * s.rate), b = size_t(to * s.rate);
    for (size_t i = a + 1; i < b; ++i)
        if (s.samples[i - 1] < 0 && s.samples[i] >= 0) ++crossings;
    return crossings / (to - from);
}

TEST(SfxParse, FaultsNameTheLine) {
    const struct {
        const char *text, *error;
    } cases[] = {
        {"", "test.sfx:1: no layer"},
        {"wave sine\n", "test.sfx:1: 'wave' outside a layer"},
        {"layer\nwave sine\nfrob 1\n", "test.sfx:3: unknown key 'frob'"},
        {"layer\nwave organ\n", "test.sfx:2: wave is one of"},
        {"layer\npitch 440\n", "test.sfx:2: pitch point '440' is not TIME:VALUE"},
        {"layer\npitch 0:440 x:3\n", "test.sfx:2: pitch point 'x:3' is not TIME:VALUE"},
        {"layer\nvolume 0:0 0.2:1 0.1:0\n", "test.sfx:2: volume times must not go backwards"},
        {"layer\nvolume 0:0 0.1:2 0.2:0\n", "test.sfx:2: volume value 2 is outside 0 to 1"},
        {"layer\npitch 0:440\npitch 0:220\n", "test.sfx:3: 'pitch' given twice"},
        {"# a comment\n\nlayer\nwave sine\npitch 0:440\n", "test.sfx:3: layer has no volume"},
        {"layer\npitch 0:440\nvolume 0:0 0.1:1\n", "test.sfx:1: volume must start at 0:0 and end at level 0"},
        {"layer\npitch 0:440\nvolume 0:1 0.1:0\n", "test.sfx:1: volume must start at 0:0"},
        {"layer\nvolume 0:0 0.1:1 0.2:0\nlayer\n", "test.sfx:1: layer has no pitch"},
        {"layer\npitch 0:20000\nvolume 0:0 0.1:1 0.2:0\n", "test.sfx:1: pitch above 11025 Hz"},
        {"layer\nstart 1.5\npitch 0:440\nvolume 0:0 0.3:1 0.6:0\n", "test.sfx:1: layer ends after 2 s"},
        {"layer\nduty 1\n", "test.sfx:2: expected duty"},
        {"layer\narp 0.05\n", "test.sfx:2: arp takes a step"},
        {"layer\nloudness -10\n", "test.sfx:2: loudness belongs before the first layer"},
    };
    for (const auto &c : cases) {
        // A fresh string for each case keeps an earlier message from satisfying a later one.
        std::string error;
        EXPECT_FALSE(sfx::parse(c.text, "test.sfx", error)) << c.text;
        // Finding the text at position 0 means the message starts with it, so a case may leave out
        // the tail of a long message.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "for:\n" << c.text << "got: " << error;
    }
}

TEST(SfxRender, ToneHasItsPitchLengthAndLoudness) {
    // At 22050 samples a second 441 Hz is exactly 50 samples a wave, and half a second is 11025
    // samples.
    const wav::Sound s =
        make("loudness -20\nlayer\nwave sine\npitch 0:441\nvolume 0:0 0.01:1 0.49:1 0.5:0\n");
    EXPECT_EQ(s.rate, 22050);
    EXPECT_NEAR(double(s.samples.size()) / s.rate, 0.5, 0.01);
    // The window leaves out the fades at both ends.
    EXPECT_NEAR(pitch(s, 0.05, 0.45), 441, 5);
    EXPECT_NEAR(sfx::loudness(s), -20, 0.5);
    // The volume curve starts at 0, so the first sample must be exactly silent; the last need only
    // be close to it.
    EXPECT_EQ(s.samples.front(), 0);
    EXPECT_LT(std::abs(s.samples.back()), 50);
}

TEST(SfxRender, GlidesArpeggiosAndLayersFollowTheirCurves) {
    const wav::Sound glide =
        make("layer\nwave triangle\npitch 0:200 0.4:800\nvolume 0:0 0.01:1 0.39:1 0.4:0\n");
    // The pitch is expected to rise by equal ratios: 200 to 800 is two octaves in 0.4 s, so the
    // window's middle, 0.025 s, lies an eighth of an octave up, near 218 Hz. In so short a window
    // one crossing is worth 20 Hz, hence the wide tolerance.
    EXPECT_NEAR(pitch(glide, 0.0, 0.05), 200 * std::pow(2.0, 0.125), 20);
    EXPECT_NEAR(pitch(glide, 0.3, 0.35), 800 * std::pow(2.0, -0.125) * std::pow(2.0, -0.125), 60);

    const wav::Sound arp =
        make("layer\nwave sine\npitch 0:300\narp 0.1 0 12\nvolume 0:0 0.01:1 0.39:1 0.4:0\n");
    // The arp holds each offset for 0.1 s; 12 semitones double 300 to 600, and after the last
    // offset the list begins again.
    EXPECT_NEAR(pitch(arp, 0.02, 0.1), 300, 20);
    EXPECT_NEAR(pitch(arp, 0.1, 0.2), 600, 20);
    EXPECT_NEAR(pitch(arp, 0.2, 0.3), 300, 20);

    // A layer starting late leaves silence before it.
    const wav::Sound late = make("layer\nwave sine\npitch 0:500\nstart 0.2\nvolume 0:0 0.01:1 0.1:0\n");
    // Volume times count from the layer's own start: 0.2 s of delay plus 0.1 s of sound.
    EXPECT_NEAR(double(late.samples.size()) / late.rate, 0.3, 0.01);
    for (size_t i = 0; i < size_t(0.19 * late.rate); ++i)
        ASSERT_EQ(late.samples[i], 0) << i;
}

TEST(SfxRender, PeakLimitWinsOverLoudnessAndFiltersShapeNoise) {
    // Loud enough a target would clip: the limit holds it back.
    const wav::Sound loud = make("loudness -3\nlayer\nwave noise\nvolume 0:0 0.01:1 0.2:0\n");
    int peak = 0;
    // Widening to int first lets -32768 have a positive counterpart.
    for (int16_t v : loud.samples)
        peak = std::max(peak, std::abs(int(v)));
    // Being near the limit, and not merely below it, shows that the sound is turned down no
    // further than needed.
    EXPECT_NEAR(20 * std::log10(peak / 32767.0), sfx::PEAK_LIMIT, 0.1);

    // Lowpassed noise changes sign far less often than white noise.
    const wav::Sound white = make("layer\nwave noise\nvolume 0:0 0.01:1 0.3:1 0.31:0\n");
    const wav::Sound dull = make("layer\nwave noise\nlowpass 0:300\nvolume 0:0 0.01:1 0.3:1 0.31:0\n");
    // For noise the helper gives a rate of sign changes, not a tone.
    EXPECT_GT(pitch(white, 0.05, 0.3), 4 * pitch(dull, 0.05, 0.3));
}

TEST(Wav, EncodedSoundDecodesAndDamageIsRefused) {
    wav::Sound sound;
    // Both ends of the 16-bit range are included, so scaling or clamping on the way would show.
    sound.samples = {0, 1000, -1000, 32767, -32768, 0};
    std::vector<uint8_t> file = wav::encode(sound);
    std::string error;
    const std::optional<wav::Sound> back = wav::decode(file, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->rate, 22050);
    EXPECT_EQ(back->samples, sound.samples);

    // The length's low byte sits here in a 44-byte WAV header; it was 12 for six samples and
    // becomes 255.
    file[40] = 0xFF; // data length past the end
    EXPECT_FALSE(wav::decode(file, error));
    EXPECT_FALSE(wav::decode({'R', 'I', 'F', 'F'}, error));
}

} // namespace
