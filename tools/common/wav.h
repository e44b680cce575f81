#pragma once

// Mono 16-bit PCM WAV files, the form the game's sound effects are stored in.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wav {

struct Sound {
    int rate = 22050;
    std::vector<int16_t> samples;
};

// A complete WAV file (RIFF header, "fmt " and "data" chunks) of a mono sound.
std::vector<uint8_t> encode(const Sound &sound);

// Reads a mono 16-bit PCM WAV file; nothing, with `error` set, for anything else.
std::optional<Sound> decode(const std::vector<uint8_t> &bytes, std::string &error);

} // namespace wav
