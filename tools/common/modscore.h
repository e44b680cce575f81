#pragma once

// The music maker's model of a four-channel tracker module and the two steps that
// make one: reading a text score and writing the module file.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mod {

constexpr int CHANNELS = 4;
constexpr int ROWS = 64; // rows in every stored pattern
constexpr int MAX_SAMPLES = 31;
constexpr int MAX_PATTERNS = 64; // the limit of "M.K." modules
constexpr int MAX_ORDERS = 128;
constexpr int SAMPLE_RATE = 8363; // playback rate of a sample at the middle C of the module's note range

// One cell of a pattern: a note (0 for none, else 1..36 for C-1..B-3 of the module's
// three octaves), a sample number (0 keeps the last one) and an effect with its parameter.
struct Cell {
    int note = 0;
    int sample = 0;
    int effect = 0;
    int param = 0;
    bool hasEffect() const { return effect != 0 || param != 0; }
};

using Pattern = std::array<std::array<Cell, CHANNELS>, ROWS>;

struct Sample {
    std::string name;
    std::vector<int8_t> data; // even length: the format counts in 16-bit words
    int volume = 64;          // 0..64
    int loopStart = 0;        // in bytes, even
    int loopLength = 0;       // in bytes, even; 0 for a sample played once
};

struct Module {
    std::string title;
    std::array<Sample, MAX_SAMPLES> samples;
    std::vector<Pattern> patterns;
    std::vector<int> order; // pattern numbers in playing order
};

// Reads the named file of an "include" line; empty when it cannot be read.
using IncludeReader = std::function<std::optional<std::string>(std::string_view name)>;

// Builds a module from the score text of file `name`. On a fault returns nothing and
// sets `error` to "FILE:LINE: what is wrong", naming the included file where the fault is.
std::optional<Module> parseScore(std::string_view text, std::string_view name,
                                 const IncludeReader &readInclude, std::string &error);

// The module as a Protracker "M.K." file.
std::vector<uint8_t> writeModule(const Module &module);

// The hardware period of a module note (1..36).
int notePeriod(int note);

} // namespace mod
