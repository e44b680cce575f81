// The game's music as built: every module of the music archive loads, lasts as long
// as its use asks, plays on or stops as it should, and never falls silent. Its levels
// against the effects are the mix test's.

#include "../support/scratch_dir.h"
#include "audio/sound.h"
#include "common/modrender.h"
#include "data/winzda.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

struct Piece {
    int music;                // index into musix
    double shortest, longest; // seconds of one pass
    bool once;                // a one-shot that must end by itself
    const char *name() const { return musix[music]; }
};

// The title and stage music loop. A stage lasts up to 150 s and most take 60-110, so a
// stage track runs 80-120 s before it comes round, and a player seldom hears it twice.
const Piece loopers[] = {
    {MUSIC_TITLE, 60, 180, false}, {1, 80, 120, false}, {2, 80, 120, false},  {3, 80, 120, false},
    {4, 80, 120, false},           {5, 80, 120, false}, {6, 80, 120, false},  {7, 80, 120, false},
    {8, 80, 120, false},           {9, 80, 120, false}, {10, 80, 120, false},
};
const Piece oneShots[] = {
    {MUSIC_LEVEL_COMPLETE, 4, 6, true}, // the stage-complete screen lasts 6 s
    {MUSIC_JINGLE, 2, 4, true},
};

void PrintTo(const Piece &piece, std::ostream *out) {
    *out << piece.name();
}

// A working directory whose data/ is the build's archives.
class BuiltData : public ScratchDir {
  public:
    BuiltData() {
        std::filesystem::create_directory_symlink(std::filesystem::path(QUOBB_BUILD) / "data", "data");
    }
};

std::vector<uint8_t> fromArchive(const char *name) {
    BuiltData dir;
    openArchives();
    int size = 0;
    unsigned char *bytes = loadZDAFile(ZDA_MUSIC, name, "mod", &size);
    std::vector<uint8_t> module;
    if (bytes) module.assign(bytes, bytes + size);
    std::free(bytes);
    closeArchives();
    return module;
}

mod::Rendering render(const std::vector<uint8_t> &module, double seconds, int loops) {
    std::string error;
    std::optional<mod::Rendering> rendering = mod::renderModule(module, seconds, loops, error);
    EXPECT_TRUE(rendering) << error;
    return rendering.value_or(mod::Rendering{});
}

// Longest stretch, in seconds, of 50 ms windows quieter than -50 dB between two frames.
double longestSilence(const mod::Rendering &r, long from, long to) {
    constexpr long WINDOW = mod::RENDER_RATE / 20;
    double longest = 0, current = 0;
    for (long start = from; start + WINDOW <= to; start += WINDOW) {
        double energy = 0;
        for (long i = 2 * start; i < 2 * (start + WINDOW); ++i)
            energy += double(r.samples[i]) * r.samples[i];
        const bool quiet = std::sqrt(energy / (2 * WINDOW)) < 32768 * 0.003;
        current = quiet ? current + 0.05 : 0;
        longest = std::max(longest, current);
    }
    return longest;
}

class Music : public testing::TestWithParam<Piece> {};

TEST_P(Music, PlaysForItsLengthAndNeverRests) {
    const Piece &piece = GetParam();
    const std::vector<uint8_t> module = fromArchive(piece.name());
    ASSERT_FALSE(module.empty()) << piece.name() << ".mod is not in the music archive";

    // One pass, as a one-shot plays and as a looper plays before it repeats.
    const mod::Rendering once = render(module, piece.longest + 1, 1);
    ASSERT_GE(once.finishedAt, 0) << "still playing after " << piece.longest << " s";
    const double seconds = double(once.finishedAt) / mod::RENDER_RATE;
    EXPECT_GE(seconds, piece.shortest);
    EXPECT_LE(seconds, piece.longest);

    long end = once.finishedAt;
    if (piece.once) {
        // The last notes may ring out to the end; the start and the middle must not rest.
        end -= mod::RENDER_RATE / 4;
    }
    EXPECT_LE(longestSilence(once, 0, end), 0.25);
}

TEST(MusicArchive, TheGameLoadsEveryModule) {
    BuiltData dir;
    openArchives();
    setenv("SDL_AUDIODRIVER", "dummy", 0); // headless, unless told otherwise
    openAudio();
    for (int i = 0; i < NUM_MUSIC; i++) {
        Mix_Music *music = loadMusic(i);
        EXPECT_NE(music, nullptr) << musix[i];
        stopMusic(music);
    }
    closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    closeArchives();
}

// The samples of instruments 20..25, where every score keeps its drums, read from a
// "M.K." module: the sample headers give the lengths, the data follows the patterns.
using Kit = std::vector<std::vector<uint8_t>>;
Kit drumSamples(const std::vector<uint8_t> &module) {
    constexpr size_t HEADER = 1084, PATTERN = 1024;
    if (module.size() < HEADER) return {};
    const int patterns = 1 + *std::max_element(module.begin() + 952, module.begin() + 952 + module[950]);
    size_t at = HEADER + size_t(patterns) * PATTERN;
    Kit drums;
    for (int s = 0; s < 31; ++s) {
        const size_t bytes = 2 * size_t(module[20 + 30 * s + 22] << 8 | module[20 + 30 * s + 23]);
        if (s >= 19 && s < 25 && at + bytes <= module.size())
            drums.emplace_back(module.begin() + long(at), module.begin() + long(at + bytes));
        at += bytes;
    }
    return drums;
}

TEST(MusicArchive, EachWorldHasADrumKitOfItsOwn) {
    // The worlds' two stages each: labyrinth, temple, meadow, jungle, rainbow sky.
    const int worlds[][2] = {{1, 7}, {2, 9}, {3, 10}, {4, 6}, {5, 8}};
    std::vector<Kit> kits;
    for (const auto &stages : worlds) {
        const Kit kit = drumSamples(fromArchive(musix[stages[0]]));
        EXPECT_EQ(kit.size(), 6u) << musix[stages[0]];
        EXPECT_TRUE(kit == drumSamples(fromArchive(musix[stages[1]])))
            << musix[stages[0]] << " and " << musix[stages[1]] << " lie in one world";
        kits.push_back(kit);
    }
    kits.push_back(drumSamples(fromArchive(musix[MUSIC_TITLE]))); // the shared kit
    // No drum of one kit is a copy of one in another.
    for (size_t a = 0; a < kits.size(); ++a)
        for (size_t b = a + 1; b < kits.size(); ++b)
            for (const auto &drum : kits[a])
                EXPECT_EQ(std::count(kits[b].begin(), kits[b].end(), drum), 0)
                    << "kits " << a << " and " << b << " share a drum";
}

class Looping : public Music {};

TEST_P(Looping, PlaysOnSeamlesslyPastItsEnd) {
    const Piece &piece = GetParam();
    const std::vector<uint8_t> module = fromArchive(piece.name());
    ASSERT_FALSE(module.empty());
    const mod::Rendering once = render(module, piece.longest + 1, 1);
    ASSERT_GE(once.finishedAt, 0);

    // Played as the stages play it, looping: still going ten seconds past the end, with
    // no gap where the end joins the start.
    const long end = once.finishedAt;
    const mod::Rendering looping = render(module, double(end) / mod::RENDER_RATE + 10, -1);
    EXPECT_EQ(looping.finishedAt, -1);
    EXPECT_LE(longestSilence(looping, end - mod::RENDER_RATE, looping.frames()), 0.05);
}

std::string testName(const testing::TestParamInfo<Piece> &info) {
    std::string name = info.param.name();
    for (char &c : name)
        if (!std::isalnum((unsigned char)c)) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Loopers, Music, testing::ValuesIn(loopers), testName);
INSTANTIATE_TEST_SUITE_P(OneShots, Music, testing::ValuesIn(oneShots), testName);
INSTANTIATE_TEST_SUITE_P(Loopers, Looping, testing::ValuesIn(loopers), testName);

} // namespace
