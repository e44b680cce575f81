#pragma once

// Sound effects synthesised from a short readable description: a few layers, each an
// oscillator with pitch and volume curves, an arpeggio, vibrato and filters, mixed and
// brought to a common loudness so no effect drowns another.
//
// A description is lines of "key values", '#' starting a comment:
//
//   loudness -13              RMS of the loudest 50 ms, in dB below full scale (optional)
//   layer                     starts a layer; the keys below belong to it
//   wave square               sine, triangle, saw, square or noise
//   duty 0.25                 the square's high share
//   start 0.05                seconds after the effect's start
//   pitch 0:880 0.1:440       Hz at seconds into the layer, glided between (noise: its
//                             sample rate, white when left out)
//   volume 0:0 0.01:1 0.2:0   level 0..1; must rise from 0 and end at 0, which is the
//                             layer's length, so no layer can click
//   arp 0.04 0 4 7            every 0.04 s the next of these semitone steps, cycling
//   vibrato 7 0.3             rate in Hz, depth in semitones
//   lowpass 0:4000 0.2:800    filter cutoffs in Hz over time; also highpass, bandpass
//   resonance 2               the filters' Q

#include "wav.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sfx {

constexpr int RATE = 22050;
constexpr double LONGEST = 2.0;            // seconds; effects are short by nature
constexpr double DEFAULT_LOUDNESS = -13;   // dB
constexpr double PEAK_LIMIT = -1;          // dB; the loudness gives way to keep this headroom
constexpr double LOUDNESS_WINDOW = 0.05;   // seconds
constexpr double LOUDNESS_WEIGHTING = 150; // Hz; lows below count less

struct Point {
    double time;
    double value;
};
using Curve = std::vector<Point>; // by time; held flat outside its points

enum class Wave { Sine, Triangle, Saw, Square, Noise };

struct Layer {
    int line = 0; // where the layer starts in its description
    Wave wave = Wave::Sine;
    double duty = 0.5;
    double start = 0;
    Curve pitch, volume, lowpass, highpass, bandpass;
    double resonance = 0.707;
    double arpStep = 0;
    std::vector<double> arp; // semitones
    double vibratoRate = 0, vibratoDepth = 0;
    double length() const { return volume.back().time; }
};

struct Effect {
    double loudness = DEFAULT_LOUDNESS;
    std::vector<Layer> layers;
};

// Reads a description; nothing, with `error` set to "NAME:LINE: what is wrong", on a fault.
std::optional<Effect> parse(std::string_view text, std::string_view name, std::string &error);

// The effect at RATE, mono, brought to its loudness within the peak limit.
wav::Sound render(const Effect &effect);

// RMS of the loudest `window` seconds of a sound, lows weighed down, in dB of full scale.
// A window as long as the sound gives its average loudness.
double loudness(const wav::Sound &sound, double window = LOUDNESS_WINDOW);

// Value of a curve at a time.
double at(const Curve &curve, double time, bool logarithmic = false);

} // namespace sfx
