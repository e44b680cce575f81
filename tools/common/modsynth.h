#pragma once

// Instruments of the music maker: short waveforms computed from a few numbers, so a
// score carries its own sounds as text.

#include "modscore.h"

#include <string>
#include <vector>

namespace mod {

// An instrument as a score describes it. A tone is one cycle of `cycle` samples
// (a power of two from 16 to 256, which fixes its pitch range) repeated `cycles`
// times under an envelope; a drum (any instrument with a `lengthMs`) is a sine sweep
// and noise under an exponential decay, played once.
struct Voice {
    std::string name;
    int volume = 64;

    std::string wave = "sine";  // sine, triangle, saw, square, partials, draw, noise
    double duty = 0.5;          // square: share of the cycle spent high
    std::vector<double> values; // partials: harmonic amplitudes; draw: levels -128..127
    int cycle = 32;
    int cycles = 1;
    double attack = 0;  // cycles to rise to full level
    double decay = 0;   // tone: half-life in cycles (0: none); drum: half-life in ms
    double sustain = 1; // level the decay settles at; 0 makes a tone that dies out
    int detune = 0;     // extra cycles of a second voice across the sample: a slow beating

    double lengthMs = 0;               // drums only
    double sweepFrom = 0, sweepTo = 0; // Hz at the drum's base note
    double noise = 0;                  // share of noise in a drum, 0..1
    double bandLow = 0, bandHigh = 0;  // Hz the noise is filtered to at the base note (0: open)
};

// The concert note (octave × 12 + semitone, C-0 = 0) that sounds when the voice's
// sample plays at SAMPLE_RATE, that is at module note C-2.
int baseNote(const Voice &voice);

// Checks the voice's numbers; an empty result means it can be synthesised.
std::string checkVoice(const Voice &voice);

Sample synthesize(const Voice &voice, unsigned seed);

} // namespace mod
