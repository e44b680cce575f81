#pragma once

// Plays a module through SDL_mixer into memory, faster than real time, with the
// mixer set up as the game sets it up (22050 Hz, 16-bit stereo, full music volume).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mod {

constexpr int RENDER_RATE = 22050;

struct Rendering {
    std::vector<int16_t> samples; // interleaved left, right
    long finishedAt = -1;         // frame where the music ended on its own, -1 while still playing
    long frames() const { return long(samples.size() / 2); }
};

// Renders `seconds` of the module played `loops` times (-1: forever), as Mix_PlayMusic
// takes them. Opens and closes SDL's audio itself on the disk driver writing nowhere,
// so it needs the audio subsystem closed when called. Stops half a second after the
// music ends on its own. Nothing on a fault, with `error` set.
std::optional<Rendering> renderModule(const std::vector<uint8_t> &bytes, double seconds, int loops,
                                      std::string &error);

// A plain 16-bit stereo WAV file of a rendering.
std::vector<uint8_t> wavFile(const Rendering &rendering);

} // namespace mod
