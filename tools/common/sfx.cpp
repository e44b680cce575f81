/*
 * Reads the text description of a short sound effect and renders it as 16-bit samples. Parser
 * collects layers of settings and time curves, checking each layer once it is complete. render
 * adds the layers into one buffer of doubles, removes the offset, fades the end, and then measures
 * the result to choose a single gain. Rendering relies on the parser's checks: at needs a curve
 * with at least one point, and its logarithmic form needs values above 0.
 */
#include "sfx.h"

#include "data/textlines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>

namespace sfx {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double NYQUIST = RATE / 2.0;

std::optional<double> number(std::string_view word) {
    double value = 0;
    const auto [end, fault] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so "1.5x" fails. from_chars takes no leading plus sign but
    // does read infinities and NaN, hence the finite test.
    if (fault != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Holds the state of one parse: the line being read, the effect so far and the keys used in the
// current layer. The name is a view and the error a reference, so both must outlive the parser.
// Use one parser per text, since run adds to the same effect.
class Parser {
  public:
    Parser(std::string_view name, std::string &error) : name_(name), error_(error) {}

    std::optional<Effect> run(std::string_view text) {
        for (std::string_view content : textLines(text)) {
            ++line_;
            const std::vector<std::string> w = lineWords(content);
            // A line without words is skipped but has already been counted, so reported line
            // numbers match the file.
            if (!w.empty() && !statement(w)) return std::nullopt;
        }
        if (effect_.layers.empty()) {
            line_ = std::max(line_, 1); // an empty file is blamed on its first line
            fail("no layer: an effect needs at least one");
            return std::nullopt;
        }
        // A layer is normally checked when the next one starts; the last has no successor and is
        // checked here.
        if (!finishLayer()) return std::nullopt;
        return effect_;
    }

  private:
    // Returning false lets a caller report a fault and stop in one return statement.
    bool fail(const std::string &message) {
        error_ = fileLine(name_, line_) + ": " + message;
        return false;
    }

    bool statement(const std::vector<std::string> &w) {
        const std::string key(w[0]);
        const std::vector<std::string_view> args(w.begin() + 1, w.end());
        if (key == "layer") {
            if (!effect_.layers.empty() && !finishLayer()) return false;
            effect_.layers.push_back(Layer{});
            effect_.layers.back().line = line_;
            given_.clear();
            return true;
        }
        if (key == "loudness") {
            if (!effect_.layers.empty()) return fail("loudness belongs before the first layer");
            return single(args, -40, -3, effect_.loudness, "loudness in dB, -40 to -3");
        }
        if (effect_.layers.empty()) return fail("'" + key + "' outside a layer: start one with 'layer'");
        // The first use of a key finds a count of 0 and passes. Repeats must be refused because
        // curve and arp append to what the layer already holds.
        if (given_[key]++) return fail("'" + key + "' given twice in one layer");
        Layer &layer = effect_.layers.back();
        if (key == "wave") return waveform(args, layer.wave);
        if (key == "duty") return single(args, 0.05, 0.95, layer.duty, "duty 0.05 to 0.95");
        if (key == "start") return single(args, 0, LONGEST, layer.start, "start in seconds, 0 to 2");
        if (key == "resonance") return single(args, 0.5, 20, layer.resonance, "resonance (Q) 0.5 to 20");
        if (key == "pitch") return curve(args, 1, RATE, layer.pitch, "pitch");
        if (key == "lowpass") return curve(args, 20, NYQUIST, layer.lowpass, "lowpass");
        if (key == "highpass") return curve(args, 20, NYQUIST, layer.highpass, "highpass");
        if (key == "bandpass") return curve(args, 20, NYQUIST, layer.bandpass, "bandpass");
        if (key == "volume") return curve(args, 0, 1, layer.volume, "volume");
        if (key == "vibrato") {
            if (args.size() != 2) return fail("vibrato takes a rate in Hz and a depth in semitones");
            return single({args[0]}, 0.1, 40, layer.vibratoRate, "vibrato rate 0.1 to 40 Hz") &&
                   single({args[1]}, 0, 12, layer.vibratoDepth, "vibrato depth 0 to 12 semitones");
        }
        if (key == "arp") {
            if (args.size() < 2) return fail("arp takes a step in seconds and one or more semitone steps");
            if (!single({args[0]}, 0.005, 1, layer.arpStep, "arp step 0.005 to 1 s")) return false;
            for (size_t i = 1; i < args.size(); ++i) {
                const std::optional<double> semitones = number(args[i]);
                if (!semitones || std::fabs(*semitones) > 48)
                    return fail("arp step '" + std::string(args[i]) +
                                "' is not a semitone count within 4 octaves");
                layer.arp.push_back(*semitones);
            }
            return true;
        }
        return fail("unknown key '" + key + "'");
    }

    bool single(const std::vector<std::string_view> &args, double low, double high, double &out,
                const char *what) {
        // A wrong number of words is treated like an unreadable number, so both give the same
        // message. The limits themselves are accepted, and out changes only on success.
        const std::optional<double> value = args.size() == 1 ? number(args[0]) : std::nullopt;
        if (!value || *value < low || *value > high) return fail(std::string("expected ") + what);
        out = *value;
        return true;
    }

    bool waveform(const std::vector<std::string_view> &args, Wave &out) {
        static const std::map<std::string_view, Wave> names = {{"sine", Wave::Sine},
                                                               {"triangle", Wave::Triangle},
                                                               {"saw", Wave::Saw},
                                                               {"square", Wave::Square},
                                                               {"noise", Wave::Noise}};
        const auto found = args.size() == 1 ? names.find(args[0]) : names.end();
        if (found == names.end()) return fail("wave is one of sine, triangle, saw, square, noise");
        out = found->second;
        return true;
    }

    bool curve(const std::vector<std::string_view> &args, double low, double high, Curve &out,
               const std::string &what) {
        if (args.empty()) return fail(what + " needs at least one TIME:VALUE point");
        for (std::string_view arg : args) {
            const size_t colon = arg.find(':');
            const std::optional<double> time =
                colon == std::string_view::npos ? std::nullopt : number(arg.substr(0, colon));
            // The value is read only after a valid time, which also ensures that a colon was found
            // before its position is used.
            const std::optional<double> value = time ? number(arg.substr(colon + 1)) : std::nullopt;
            if (!value) return fail(what + " point '" + std::string(arg) + "' is not TIME:VALUE");
            if (*time < 0 || *time > LONGEST)
                return fail(what + " time " + std::string(arg.substr(0, colon)) + " is outside 0 to 2 s");
            // Equal times are allowed and make a step: 0:200 0.1:200 0.1:400 holds 200 up to 0.1 s
            // and plays 400 after it.
            if (!out.empty() && *time < out.back().time) return fail(what + " times must not go backwards");
            if (*value < low || *value > high)
                return fail(what + " value " + std::string(arg.substr(colon + 1)) + " is outside " +
                            std::to_string(int(low)) + " to " + std::to_string(int(high)));
            out.push_back({*time, *value});
        }
        return true;
    }

    // Checks that need the whole layer; errors point at the line the layer starts on.
    bool finishLayer() {
        Layer &layer = effect_.layers.back();
        const int here = line_;
        // fail reports line_, so it points at the layer's first line during these checks and is
        // put back afterwards.
        line_ = layer.line;
        bool ok = true;
        // The empty test must come first, as front and back need a point. Noise may go without a
        // pitch and may exceed half the rate, because its pitch only sets how often a new random
        // value is drawn. For the other waves testing the points is enough, since the curve
        // between two points stays within their values.
        if (layer.volume.empty())
            ok = fail("layer has no volume");
        else if (layer.volume.front().time != 0 || layer.volume.front().value != 0 ||
                 layer.volume.back().value != 0)
            ok = fail("volume must start at 0:0 and end at level 0, or the layer clicks");
        else if (layer.length() <= 0)
            ok = fail("volume must last longer than 0 s");
        else if (layer.start + layer.length() > LONGEST)
            ok = fail("layer ends after 2 s; effects are short");
        else if (layer.pitch.empty() && layer.wave != Wave::Noise)
            ok = fail("layer has no pitch");
        else if (layer.wave != Wave::Noise && std::any_of(layer.pitch.begin(), layer.pitch.end(),
                                                          [](const Point &p) { return p.value > NYQUIST; }))
            ok = fail("pitch above " + std::to_string(int(NYQUIST)) + " Hz cannot be played at this rate");
        line_ = here;
        return ok;
    }

    std::string_view name_;
    std::string &error_;
    int line_ = 0;
    Effect effect_;
    std::map<std::string, int> given_; // keys seen in the current layer
};

// Band-limited step correction, so square and saw edges do not alias into a hiss.
double polyBlep(double phase, double increment) {
    // The first sample or so after the edge. A saw that has just wrapped is at -1 and the
    // correction is also -1, so subtracting it gives 0, the middle of the jump.
    if (phase < increment) {
        const double t = phase / increment;
        return t + t - t * t - 1;
    }
    // The matching stretch before the edge, rising from 0 to 1 as the wrap comes closer.
    if (phase > 1 - increment) {
        const double t = (phase - 1) / increment;
        return t * t + t + t + 1;
    }
    return 0;
}

// State-variable filter (trapezoidal), stable while its cutoff moves.
class Filter {
  public:
    enum Kind { Low, High, Band };
    double run(double in, double cutoff, double q, Kind kind) {
        // The tangent grows without bound as the cutoff nears half the rate, so the cutoff is held
        // to 90 percent of it.
        const double g = std::tan(PI * std::clamp(cutoff, 20.0, NYQUIST * 0.9) / RATE);
        const double k = 1 / q;
        const double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
        const double v3 = in - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        // The two integrator states carry over to the next sample, so each filter must serve one
        // signal and be run on its samples in order.
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        switch (kind) {
        case Low: return v2;
        case High: return in - k * v1 - v2;
        // Multiplying by k cancels the gain that resonance adds, so the centre of the band passes
        // at its own level.
        case Band: return k * v1;
        }
        return in;
    }

  private:
    double ic1_ = 0, ic2_ = 0;
};

// Adds to the mix rather than overwriting it, so layers may overlap; the buffer must already reach
// the layer's end.
void renderLayer(const Layer &layer, int seed, std::vector<double> &mix) {
    const long first = std::lround(layer.start * RATE);
    const long count = std::lround(layer.length() * RATE);
    // The seed differs by layer, so two noise layers do not repeat each other, yet each render of
    // an effect gives the same noise.
    uint32_t noise = 2463534242u + uint32_t(seed) * 747796405u;
    double held = 0, phase = 0;
    Filter low, high, band;
    for (long i = 0; i < count; ++i) {
        const double t = double(i) / RATE;
        double semitones = 0;
        // The steps repeat for as long as the layer lasts. With a step of 0.05 s and semitones 0 4
        // 7, time 0.12 picks index 2, a rise of 7, and time 0.17 is back at 0.
        if (!layer.arp.empty()) semitones += layer.arp[size_t(t / layer.arpStep) % layer.arp.size()];
        if (layer.vibratoDepth > 0)
            semitones += layer.vibratoDepth * std::sin(2 * PI * layer.vibratoRate * t);
        const double base = layer.pitch.empty() ? RATE : at(layer.pitch, t, true);
        // The increment is in cycles per sample. Capping it at 1 means the single subtraction
        // after the phase step is enough to bring the phase back below 1, however far arp and
        // vibrato raise the pitch.
        const double increment = std::min(base * std::exp2(semitones / 12) / RATE, 1.0);
        double v = 0;
        switch (layer.wave) {
        case Wave::Sine: v = std::sin(2 * PI * phase); break;
        case Wave::Triangle: v = 1 - 4 * std::fabs(phase - 0.5); break;
        case Wave::Saw: v = 2 * phase - 1 - polyBlep(phase, increment); break;
        case Wave::Square: {
            // Phase counted from the falling edge, so the same correction serves both edges: added
            // at the rise, subtracted at the fall.
            const double shifted = std::fmod(phase + 1 - layer.duty, 1.0);
            v = (phase < layer.duty ? 1 : -1) + polyBlep(phase, increment) - polyBlep(shifted, increment);
            break;
        }
        case Wave::Noise:
            // A new value is drawn as the phase is about to wrap. At a pitch of RATE that is every
            // sample; at a tenth of it, a value is held for about ten samples, which sounds
            // darker.
            if (i == 0 || phase + increment >= 1) {
                noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
                held = double(noise) / 2147483648.0 - 1;
            }
            v = held;
            break;
        }
        phase += increment;
        if (phase >= 1) phase -= 1;
        // Filters in use run in a fixed order and share one resonance, but each has its own object
        // because each keeps state.
        if (!layer.highpass.empty())
            v = high.run(v, at(layer.highpass, t, true), layer.resonance, Filter::High);
        if (!layer.lowpass.empty()) v = low.run(v, at(layer.lowpass, t, true), layer.resonance, Filter::Low);
        if (!layer.bandpass.empty())
            v = band.run(v, at(layer.bandpass, t, true), layer.resonance, Filter::Band);
        // Volume comes after the filters, so their ringing follows the layer's envelope too.
        mix[size_t(first + i)] += v * at(layer.volume, t);
    }
}

} // namespace

std::optional<Effect> parse(std::string_view text, std::string_view name, std::string &error) {
    return Parser(name, error).run(text);
}

double at(const Curve &curve, double time, bool logarithmic) {
    // Times up to the first point take its value, just as times past the last point take the last.
    if (time <= curve.front().time) return curve.front().value;
    for (size_t i = 1; i < curve.size(); ++i) {
        const Point &a = curve[i - 1], &b = curve[i];
        if (time > b.time) continue;
        const double f = b.time > a.time ? (time - a.time) / (b.time - a.time) : 1;
        // Pitches and cutoffs glide evenly in octaves, as the ear hears them.
        if (logarithmic) return a.value * std::pow(b.value / a.value, f);
        // Halfway from 100 to 400 this gives 250, where the logarithmic form gives 200. It also
        // copes with a value of 0, which the ratio above could not divide by.
        return a.value + (b.value - a.value) * f;
    }
    return curve.back().value;
}

double loudness(const wav::Sound &sound, double seconds) {
    // The ear hears lows as quieter: weigh them down before measuring, so a thud is not
    // judged as loud as a squeak of the same strength.
    std::vector<double> s;
    Filter weighting;
    for (int16_t v : sound.samples)
        s.push_back(weighting.run(v, LOUDNESS_WEIGHTING, 0.5, Filter::High));
    const size_t window = std::max(size_t(1), size_t(seconds * sound.rate));
    double energy = 0, loudest = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        energy += s[i] * s[i];
        // Keeps a running sum over the last window of samples: each new square is added and the
        // one that has just left is taken out.
        if (i >= window) energy -= s[i - window] * s[i - window];
        loudest = std::max(loudest, energy);
    }
    // The sum is divided by the full window even when the sound is shorter, so a brief sound
    // measures quieter than a long one of the same level.
    const double rms = std::sqrt(std::max(loudest, 0.0) / double(window)) / 32768;
    // Silence has no logarithm, so it gets a fixed, very low level.
    return rms > 0 ? 20 * std::log10(rms) : -200;
}

wav::Sound render(const Effect &effect) {
    double end = 0;
    for (const Layer &layer : effect.layers)
        end = std::max(end, layer.start + layer.length());
    // The extra sample covers rounding. A start of 10.5 samples and a length of 5.5 round to 11
    // and 6, reaching 17, while their sum of 16 rounds to 16.
    std::vector<double> mix(size_t(std::lround(end * RATE)) + 1, 0.0);
    for (size_t i = 0; i < effect.layers.size(); ++i)
        renderLayer(effect.layers[i], int(i) + 1, mix);

    // A square of uneven duty carries an offset that would thump as its envelope moves.
    double previousIn = 0, previousOut = 0;
    for (double &v : mix) {
        // Passes changes but lets a constant level die away by 0.5 percent per sample, leaving
        // about 37 percent of an offset after 200 samples.
        const double out = v - previousIn + 0.995 * previousOut;
        previousIn = v;
        v = previousOut = out;
    }
    // What the blocker and the filters still ring with at the very end fades out, rather
    // than stopping on a step.
    const size_t fade = std::min(mix.size(), size_t(RATE * 0.003));
    // i counts back from the end, so the very last sample becomes exactly 0.
    for (size_t i = 0; i < fade; ++i)
        mix[mix.size() - 1 - i] *= double(i) / double(fade);

    wav::Sound unscaled;
    double peak = 0;
    for (double v : mix)
        peak = std::max(peak, std::fabs(v));
    // The trial version peaks at 16384, high enough for rounding to matter little in the
    // measurement and low enough not to overflow 16 bits.
    const double reference = peak > 0 ? 16384 / peak : 1;
    for (double v : mix)
        unscaled.samples.push_back(int16_t(std::lround(v * reference)));
    const double measured = loudness(unscaled);
    // Level scales directly with gain, so one measurement is enough: measured at -20 dB with -14
    // wanted, the trial gain is roughly doubled.
    const double toLoudness = std::pow(10, (effect.loudness - measured) / 20) * reference;
    const double toPeak = peak > 0 ? std::pow(10, PEAK_LIMIT / 20) * 32767 / peak : 1;
    // The smaller gain wins, so an effect with sharp peaks ends up quieter than its loudness asks
    // rather than going over the peak limit.
    const double gain = std::min(toLoudness, toPeak);

    wav::Sound sound;
    sound.rate = RATE;
    sound.samples.reserve(mix.size());
    for (double v : mix)
        sound.samples.push_back(int16_t(std::lround(std::clamp(v * gain, -32767.0, 32767.0))));
    return sound;
}

} // namespace sfx
