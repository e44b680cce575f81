#include "common/modscore.h"
#include "common/modsynth.h"

#include <gtest/gtest.h>

#include <map>

namespace {

std::optional<std::string> noIncludes(std::string_view) {
    return std::nullopt;
}

mod::Module parse(const std::string &text) {
    std::string error;
    std::optional<mod::Module> module = mod::parseScore(text, "song.txt", noIncludes, error);
    EXPECT_TRUE(module) << error;
    return module.value_or(mod::Module{});
}

std::string faultOf(const std::string &text, const mod::IncludeReader &reader = noIncludes) {
    std::string error;
    EXPECT_FALSE(mod::parseScore(text, "song.txt", reader, error));
    return error;
}

const std::string INSTRUMENTS = R"(
instrument 1 lead   ; a 32-sample cycle: C-4 plays at module note C-2
  wave square 25
  volume 40
instrument 2 bass
  wave saw
  cycle 64          ; an octave lower
instrument 17 kick
  length 100
  sweep 150 50
  decay 30
def K C-4@17
)";

} // namespace

TEST(ModScore, WritesCellsOfNotesInstrumentsAndEffects) {
    const mod::Module module = parse(INSTRUMENTS + R"(
title Test Song
tempo 140
speed 5
track riff @1
  C-4 . E-4v32 | G-4!A04 ^ K .*2
pattern intro rows 16
  1 riff riff+12
  2 C-3@2 .*15
order intro intro
)");
    ASSERT_EQ(module.patterns.size(), 1u); // a pattern played twice is stored once
    EXPECT_EQ(module.order, (std::vector<int>{0, 0}));
    const mod::Pattern &p = module.patterns[0];
    auto expectCell = [&](int row, int channel, int note, int sample, int effect, int param) {
        const mod::Cell &c = p[row][channel];
        EXPECT_EQ(std::vector<int>({c.note, c.sample, c.effect, c.param}),
                  std::vector<int>({note, sample, effect, param}))
            << "row " << row << " channel " << channel;
    };
    expectCell(0, 0, 13, 1, 0xF, 5);    // C-4 on a 32-sample cycle is module C-2
    expectCell(2, 0, 17, 1, 0xC, 32);   // volume as a set-volume effect
    expectCell(3, 0, 20, 1, 0xA, 0x04); // effect in tracker notation
    expectCell(4, 0, 0, 0, 0xC, 0);     // ^ silences the channel
    expectCell(5, 0, 13, 17, 0, 0);     // a def keeps its own instrument
    expectCell(8, 0, 25, 1, 0, 0);      // riff+12: an octave up
    expectCell(13, 0, 25, 17, 0, 0);    // ...but a drum def moves with it too
    expectCell(0, 1, 13, 2, 0xF, 140);  // C-3 on a 64-sample cycle is module C-2 as well
    // Speed and tempo went on the first free effects of the first row, above; the
    // short pattern breaks on its last row.
    expectCell(15, 0, 0, 0, 0xD, 0);
}

TEST(ModScore, WritesAProtrackerFile) {
    const mod::Module module = parse(INSTRUMENTS + R"(
title Test Song
track t @1
  C-4 .*63
pattern a
  1 t
pattern b
  1 t+1
order b a b
)");
    const std::vector<uint8_t> file = mod::writeModule(module);
    size_t sampleBytes = 0;
    for (const mod::Sample &s : module.samples)
        sampleBytes += s.data.size();
    ASSERT_EQ(file.size(), 1084 + 2 * 1024 + sampleBytes);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 9), "Test Song");
    EXPECT_EQ(std::string(file.begin() + 1080, file.begin() + 1084), "M.K.");
    EXPECT_EQ(file[950], 3); // song length
    EXPECT_EQ(std::vector<int>(file.begin() + 952, file.begin() + 955), (std::vector<int>{0, 1, 0}));

    // Sample 1: a 32-byte looped cycle at volume 40; sample 17: a drum played once.
    const uint8_t *lead = &file[20];
    EXPECT_EQ(std::string(lead, lead + 4), "lead");
    EXPECT_EQ(std::vector<int>(lead + 22, lead + 30), (std::vector<int>{0, 16, 0, 40, 0, 0, 0, 16}));
    const uint8_t *kick = &file[20 + 16 * 30];
    EXPECT_EQ(kick[22] * 256 + kick[23], int(module.samples[16].data.size() / 2));
    EXPECT_EQ(std::vector<int>(kick + 26, kick + 30), (std::vector<int>{0, 0, 0, 1}));

    // First cell of pattern 0 ("b"): C#-2, period 404, sample 1, and the speed effect F06.
    const uint8_t *cell = &file[1084];
    EXPECT_EQ(std::vector<int>(cell, cell + 4), (std::vector<int>{0x01, 0x94, 0x1F, 0x06}));
    // Sample numbers above 15 put their high bits in the first byte.
    mod::Module highSample = module;
    highSample.patterns[0][1][0] = mod::Cell{1, 17, 0, 0};
    const std::vector<uint8_t> high = mod::writeModule(highSample);
    EXPECT_EQ(std::vector<int>(&high[1084 + 16], &high[1084 + 20]), (std::vector<int>{0x13, 0x58, 0x10, 0}));
}

TEST(ModScore, ReadsIncludedFilesBesideTheScore) {
    std::map<std::string, std::string> files = {{"kit.txt", INSTRUMENTS}};
    auto reader = [&](std::string_view name) -> std::optional<std::string> {
        auto f = files.find(std::string(name));
        return f == files.end() ? std::nullopt : std::optional(f->second);
    };
    std::string error;
    EXPECT_TRUE(mod::parseScore("include kit.txt\npattern a\n 1 K*64\norder a\n", "song.txt", reader, error))
        << error;
    EXPECT_EQ(faultOf("include ../kit.txt\n", reader),
              "song.txt:1: include takes a file name beside the score");
    files["bad.txt"] = "instrument 1 x\n  wave sqaure\n";
    EXPECT_EQ(faultOf("include bad.txt\n", reader), "bad.txt:1: instrument 1 (x): unknown wave 'sqaure'");
    files["loop.txt"] = "include loop.txt\n";
    EXPECT_EQ(faultOf("include loop.txt\n", reader), "loop.txt:1: includes nest too deep");
}

TEST(ModScore, ReportsFaultsWithTheirLine) {
    const struct {
        std::string score;
        std::string fault;
    } cases[] = {
        {"pattern a\n 1 C-4@1*64\norder a\n", "song.txt:2: instrument 1 is not defined"},
        {INSTRUMENTS + "pattern a\n 1 C-4*64\norder a\n", "song.txt:14: note C-4 has no instrument"},
        {INSTRUMENTS + "pattern a\n 1 C-6@1*64\norder a\n",
         "song.txt:14: note C-6 is outside instrument 1's range C-3..B-5"},
        {INSTRUMENTS + "pattern a\n 1 K*63\norder a\n",
         "song.txt:13: pattern 'a' channel 1 has 63 rows, not 64"},
        {INSTRUMENTS + "pattern a\n 1 K*64\norder b\n", "song.txt:15: no pattern named 'b'"},
        {INSTRUMENTS + "track a\n .*64\ntrack b\n a*64\npattern p\n 1 b*64\norder p\n",
         "song.txt:14: more rows than a pattern holds (64)"},
        {INSTRUMENTS + "pattern a\n 1 riff*64\norder a\n", "song.txt:14: no track or def named 'riff'"},
        {INSTRUMENTS + "track x\n x\npattern a\n 1 x\norder a\n",
         "song.txt:14: tracks refer to each other in a circle"},
        {INSTRUMENTS + "pattern a\n 1 C-4@1v20!A01 .*63\norder a\n",
         "song.txt:14: 'C-4@1v20!A01' has two effects: a row holds one"},
        {INSTRUMENTS + "pattern a\n 1 H-4@1 .*63\norder a\n", "song.txt:14: no track or def named 'H'"},
        {INSTRUMENTS + "pattern a rows 1\n 1 !F06\n 2 !F06\n 3 !F06\n 4 !F06\norder a\n",
         "song.txt:13: pattern 'a' has no free effect on its last row for the break"},
        {"tempo 20\n", "song.txt:1: 20 is out of range 32..255"},
        {"title This title is far too long\n", "song.txt:1: a title has at most 20 characters"},
        {"C-4 D-4\n", "song.txt:1: unexpected 'C-4'"},
        {"instrument 1 x\n cycle 48\n", "song.txt:1: instrument 1 (x): cycle must be 16, 32, 64, 128 or 256"},
        {"instrument 1 x\n decay 4\n", "song.txt:1: instrument 1 (x): an envelope needs cycles of 2 or more"},
        {"instrument 1 x\n colour red\n", "song.txt:2: unknown instrument setting 'colour'"},
        {"instrument 1 x\n length 50\n noise 1\n band 3000 1000\n",
         "song.txt:1: instrument 1 (x): a band runs from a low to a higher frequency below 4181 Hz"},
        {INSTRUMENTS, "song.txt: the score has no order"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(faultOf(c.score), c.fault) << c.score;
}

TEST(ModSynth, LoopsFollowTheEnvelope) {
    mod::Voice organ; // no envelope: the whole sample is the loop
    organ.wave = "triangle";
    organ.cycles = 4;
    organ.detune = 1;
    mod::Voice piano = organ; // decays to a held level: the last cycle loops
    piano.decay = 2;
    piano.sustain = 0.25;
    piano.cycles = 16;
    mod::Voice pluck = piano; // dies away: played once, ending in silence
    pluck.sustain = 0;
    mod::Voice snare;
    snare.lengthMs = 150;
    snare.sweepFrom = 200;
    snare.sweepTo = 120;
    snare.noise = 0.6;
    snare.decay = 40;

    const mod::Sample o = mod::synthesize(organ, 1), p = mod::synthesize(piano, 1),
                      k = mod::synthesize(pluck, 1), s = mod::synthesize(snare, 1);
    EXPECT_EQ(std::vector<int>({o.loopStart, o.loopLength}), std::vector<int>({0, 128}));
    EXPECT_EQ(std::vector<int>({p.loopStart, p.loopLength}), std::vector<int>({15 * 32, 32}));
    EXPECT_EQ(k.loopLength, 0);
    EXPECT_EQ(k.data.back(), 0);
    EXPECT_EQ(s.loopLength, 0);
    EXPECT_EQ(s.data.size(), 150u * mod::SAMPLE_RATE / 1000 / 2 * 2);

    auto peak = [](const std::vector<int8_t> &data, size_t from, size_t to) {
        int m = 0;
        for (size_t i = from; i < to; ++i)
            m = std::max(m, std::abs(int(data[i])));
        return m;
    };
    EXPECT_GE(peak(o.data, 0, 32), 100); // full scale, for the best use of eight bits
    EXPECT_GE(peak(p.data, 0, 32), 100);
    EXPECT_NEAR(peak(p.data, 15 * 32, 16 * 32), 127 / 4, 4); // held at the sustain level
    // The detuned organ's loop wraps without a jump: its end leads into its start.
    EXPECT_LE(std::abs(o.data.back() - o.data.front()), 40);
}

// Brightness of a sound: the mean step between samples against the mean level. White
// noise steps about as far as it swings; a dark rumble creeps.
double brightness(const std::vector<int8_t> &data) {
    double steps = 0, level = 0;
    for (size_t i = 1; i < data.size(); ++i) {
        steps += std::abs(data[i] - data[i - 1]);
        level += std::abs(int(data[i]));
    }
    return steps / level;
}

TEST(ModSynth, ABandColoursADrumsNoise) {
    mod::Voice open;
    open.lengthMs = 300;
    open.noise = 1;
    mod::Voice dark = open, bright = open, middle = open;
    dark.bandHigh = 500;
    bright.bandLow = 2500;
    middle.bandLow = 800;
    middle.bandHigh = 1600;
    const double o = brightness(mod::synthesize(open, 1).data), d = brightness(mod::synthesize(dark, 1).data),
                 b = brightness(mod::synthesize(bright, 1).data),
                 m = brightness(mod::synthesize(middle, 1).data);
    EXPECT_LT(d, 0.6 * o);
    EXPECT_GT(b, 1.2 * o);
    EXPECT_LT(d, m);
    EXPECT_LT(m, b);
    // Filtered or not, a drum is brought to full scale.
    for (const mod::Voice &v : {dark, bright, middle}) {
        const mod::Sample s = mod::synthesize(v, 1);
        int peak = 0;
        for (int8_t x : s.data)
            peak = std::max(peak, std::abs(int(x)));
        EXPECT_GE(peak, 120);
    }
}
