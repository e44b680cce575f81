/*
 * Computes the sample data of a score's instruments from the numbers in a Voice. synthesize sends
 * a positive lengthMs to the drum path and everything else to the tone path, which builds one
 * cycle and repeats it under an envelope. Both work in doubles, scale to a peak of 1 and convert
 * to bytes last. checkVoice has to accept a voice first, because the synthesis divides by its
 * fields and indexes with them unchecked. The noise comes from a generator started by the caller's
 * seed, so the same voice and seed give the same bytes.
 */
#include "modsynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mod {

namespace {

constexpr double TAU = 2 * std::numbers::pi;

bool isTone(const Voice &voice) {
    return voice.lengthMs <= 0;
}

// One cycle of the waveform at phase 0..1. The smooth waves hold only the harmonics
// the cycle's length can carry, so they stay clean when played high.
std::vector<double> oneCycle(const Voice &voice, unsigned &noiseState) {
    const int n = voice.cycle;
    // The harmonic at n / 2 is left out, since only two samples per period remain there: a cycle
    // of 32 carries harmonics 1 to 15.
    const int harmonics = n / 2 - 1;
    std::vector<double> amplitudes; // sine amplitudes of harmonics 1..
    std::vector<double> phases;
    if (voice.wave == "sine") {
        amplitudes = {1};
    } else if (voice.wave == "saw") {
        for (int k = 1; k <= harmonics; ++k)
            amplitudes.push_back(1.0 / k);
    } else if (voice.wave == "triangle") {
        // Even harmonics are stored as zeros so that index k - 1 still means harmonic k; the odd
        // ones run 1, -1/9, 1/25 and so on.
        for (int k = 1; k <= harmonics; ++k)
            amplitudes.push_back(k % 2 ? (k % 4 == 1 ? 1.0 : -1.0) / (k * k) : 0);
    } else if (voice.wave == "partials") {
        amplitudes = voice.values;
    }

    std::vector<double> cycle(n, 0.0);
    if (voice.wave == "square") {
        // A pulse as a sum of cosines centred on its high part.
        for (int k = 1; k <= harmonics; ++k) {
            // With a duty of 0.5 the sine is zero for even k, leaving the odd harmonics of a
            // symmetric square. Shifting the cosines by duty / 2 makes the high part start at
            // phase 0.
            const double a = std::sin(std::numbers::pi * k * voice.duty) / k;
            for (int i = 0; i < n; ++i)
                cycle[i] += a * std::cos(TAU * k * (double(i) / n - voice.duty / 2));
        }
    } else if (voice.wave == "draw") {
        const int m = int(voice.values.size());
        // Each level is held, not interpolated: 4 levels in a cycle of 16 last four samples each,
        // and sample 5 takes level 5 * 4 / 16 = 1.
        for (int i = 0; i < n; ++i)
            cycle[i] = voice.values[i * m / n];
    } else if (voice.wave == "noise") {
        for (int i = 0; i < n; ++i) {
            noiseState = noiseState * 1103515245u + 12345u;
            cycle[i] = double((noiseState >> 16) & 0x7fff) / 16384.0 - 1.0;
        }
    } else {
        for (size_t k = 0; k < amplitudes.size() && int(k) < harmonics; ++k)
            for (int i = 0; i < n; ++i)
                cycle[i] += amplitudes[k] * std::sin(TAU * double(k + 1) * i / n);
    }

    // Removing the mean before measuring the peak centres the wave, so drawn levels count only
    // relative to each other: equal shares of 0 and 64 become -1 and 1. An all-zero cycle stays
    // silent instead of being divided by zero.
    double mean = 0;
    for (double v : cycle)
        mean += v;
    mean /= n;
    double peak = 0;
    for (double &v : cycle)
        peak = std::max(peak, std::fabs(v -= mean));
    if (peak > 0)
        for (double &v : cycle)
            v /= peak;
    return cycle;
}

// Level of a tone at `position` cycles from its start.
double toneEnvelope(const Voice &voice, double position) {
    // Linear rise, then a decay towards sustain. With no attack, a decay of 2 and a sustain of
    // 0.5, position 2 gives 0.5 + 0.5 * 0.5 = 0.75.
    double level = 1;
    if (voice.attack > 0 && position < voice.attack) return position / voice.attack;
    if (voice.decay > 0)
        level = voice.sustain + (1 - voice.sustain) * std::pow(0.5, (position - voice.attack) / voice.decay);
    return level;
}

int8_t toByte(double v) {
    return int8_t(std::clamp(std::lround(v * 127), -127L, 127L));
}

Sample synthesizeTone(const Voice &voice, unsigned seed) {
    Sample sample;
    const int n = voice.cycle;
    const int total = n * voice.cycles;
    std::vector<double> cycle = oneCycle(voice, seed);
    const bool enveloped = voice.attack > 0 || voice.decay > 0;
    const bool dies = enveloped && voice.sustain <= 0;

    sample.data.resize(total);
    for (int i = 0; i < total; ++i) {
        double v = cycle[i % n];
        if (voice.detune != 0) {
            // A second voice a little faster, wrapping exactly at the sample's end.
            const double phase = double(i) * (voice.cycles + voice.detune) / voice.cycles;
            // Linear interpolation between neighbouring samples of the cycle; the modulo joins the
            // last one to the first.
            const double p = phase - std::floor(phase / n) * n;
            const int j = int(p);
            const double f = p - j;
            v = (v + cycle[j % n] * (1 - f) + cycle[(j + 1) % n] * f) / 2;
        }
        // The looped last cycle keeps one level, so the loop joins without a step.
        const int lastCycleStart = total - n;
        // A sustaining envelope is frozen where the last cycle begins, because that cycle is the
        // loop set below.
        const double position =
            (enveloped && !dies && i >= lastCycleStart) ? double(lastCycleStart) / n : double(i) / n;
        double level = toneEnvelope(voice, position);
        if (dies && i >= lastCycleStart) level *= double(total - i) / n; // fade the tail to nothing
        sample.data[i] = toByte(v * level);
    }
    // Without an envelope the whole sample loops, which also keeps a detuned voice's beating
    // intact. A tone that dies keeps a loop length of 0 and so plays once.
    if (!enveloped) {
        sample.loopStart = 0;
        sample.loopLength = total;
    } else if (!dies) {
        sample.loopStart = total - n;
        sample.loopLength = n;
    }
    return sample;
}

Sample synthesizeDrum(const Voice &voice, unsigned seed) {
    Sample sample;
    // Clearing the lowest bit keeps the length even, as the format needs: 500 ms is 4181 samples,
    // cut to 4180.
    const int total = std::max(2, int(voice.lengthMs * SAMPLE_RATE / 1000) & ~1);
    const int fade = std::min(total, SAMPLE_RATE / 200); // 5 ms, so the end does not click
    std::vector<double> wave(total);
    double phase = 0, peak = 0;
    // One-pole filters shape the noise: the colour of a shaker, a brush or a hiss.
    const auto pole = [](double hz) { return hz > 0 ? 1 - std::exp(-TAU * hz / SAMPLE_RATE) : 1.0; };
    const double lowPole = pole(voice.bandLow), highPole = pole(voice.bandHigh);
    double below = 0, smooth = 0; // the noise below the band's floor; the noise under its ceiling
    for (int i = 0; i < total; ++i) {
        const double t = double(i) / total;
        double tone = 0;
        if (voice.sweepFrom > 0) {
            // The sweep moves evenly in octaves, so 400 to 100 Hz passes 200 Hz halfway. Phase is
            // accumulated per sample, so the changing frequency never makes the sine jump.
            const double hz = voice.sweepFrom * std::pow(voice.sweepTo / voice.sweepFrom, t);
            phase += TAU * hz / SAMPLE_RATE;
            tone = std::sin(phase);
        }
        seed = seed * 1103515245u + 12345u;
        double rnd = double((seed >> 16) & 0x7fff) / 16384.0 - 1.0;
        smooth += highPole * (rnd - smooth);
        rnd = smooth;
        // The test is needed because an open floor has a coefficient of 1: below would equal the
        // noise and the subtraction would silence it.
        if (voice.bandLow > 0) {
            below += lowPole * (rnd - below);
            rnd -= below;
        }
        double v = (1 - voice.noise) * tone + voice.noise * rnd;
        if (voice.decay > 0) v *= std::pow(0.5, i * 1000.0 / SAMPLE_RATE / voice.decay);
        if (i >= total - fade) v *= double(total - i) / fade;
        wave[i] = v;
        peak = std::max(peak, std::fabs(v));
    }
    sample.data.resize(total);
    // Scaling waits for a second pass because the peak is known only after decay and fade have
    // been applied.
    for (int i = 0; i < total; ++i)
        sample.data[i] = toByte(peak > 0 ? wave[i] / peak : 0);
    return sample;
}

bool powerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

} // namespace

int baseNote(const Voice &voice) {
    if (!isTone(voice)) return 4 * 12; // drums are made to sound right at C-4
    int note = 9 * 12;                 // a 1-sample cycle at SAMPLE_RATE sounds about C-9
    // Each halving of the cycle is an octave: 32 takes five steps, 108 - 60 = 48, which is C-4.
    for (int n = voice.cycle; n > 1; n /= 2)
        note -= 12;
    return note;
}

std::string checkVoice(const Voice &voice) {
    if (voice.volume < 0 || voice.volume > 64) return "volume must be 0..64";
    if (!isTone(voice)) {
        if (voice.lengthMs > 2000) return "a drum lasts at most 2000 ms";
        if (voice.sweepFrom <= 0 && voice.noise <= 0) return "a drum needs a sweep or noise";
        if (voice.sweepFrom > 0 && voice.sweepTo <= 0) return "a sweep needs two frequencies";
        if (voice.noise < 0 || voice.noise > 1) return "noise must be 0..1";
        // A bandHigh of 0 means no ceiling, so it is compared with bandLow only when it is
        // positive.
        if (voice.bandLow < 0 || (voice.bandHigh > 0 && voice.bandHigh <= voice.bandLow) ||
            voice.bandHigh >= SAMPLE_RATE / 2)
            return "a band runs from a low to a higher frequency below " + std::to_string(SAMPLE_RATE / 2) +
                   " Hz";
        return {};
    }
    if (!powerOfTwo(voice.cycle) || voice.cycle < 16 || voice.cycle > 256)
        return "cycle must be 16, 32, 64, 128 or 256";
    if (voice.cycles < 1 || voice.cycle * voice.cycles > 65534) return "cycles out of range";
    if (voice.wave == "draw" && voice.values.empty()) return "draw needs levels";
    if (voice.wave == "partials" && voice.values.empty()) return "partials need amplitudes";
    if (voice.wave == "square" && (voice.duty <= 0 || voice.duty >= 1)) return "duty must be between 0 and 1";
    if (voice.sustain < 0 || voice.sustain > 1) return "sustain must be 0..1";
    if (voice.attack < 0 || voice.decay < 0) return "attack and decay cannot be negative";
    // With one cycle the frozen last cycle would begin at position 0, where an attack has level 0,
    // and the tone would be silent.
    if ((voice.attack > 0 || voice.decay > 0) && voice.cycles < 2)
        return "an envelope needs cycles of 2 or more";
    // oneCycle has no error path: a name it does not know would leave the amplitudes empty and
    // give silence.
    static const char *waves[] = {"sine", "triangle", "saw", "square", "partials", "draw", "noise"};
    if (std::find(std::begin(waves), std::end(waves), voice.wave) == std::end(waves))
        return "unknown wave '" + voice.wave + "'";
    return {};
}

Sample synthesize(const Voice &voice, unsigned seed) {
    Sample sample = isTone(voice) ? synthesizeTone(voice, seed) : synthesizeDrum(voice, seed);
    sample.name = voice.name;
    sample.volume = voice.volume;
    return sample;
}

} // namespace mod
