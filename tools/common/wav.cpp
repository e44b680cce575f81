/*
 * Writes and reads WAV files held in memory, byte by byte in little-endian order, so the result
 * does not depend on the machine's own byte order. The encoder lays out a fixed header before the
 * samples, while the decoder walks the chunks and skips those it does not know.
 */
#include "wav.h"

#include <cstring>

namespace wav {

namespace {

void put16(std::vector<uint8_t> &out, uint32_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void put32(std::vector<uint8_t> &out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void putTag(std::vector<uint8_t> &out, const char *tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(tag[i]));
}

uint32_t get32(const uint8_t *p) {
    // The top byte is widened before its shift, as shifting it by 24 in an int could reach the
    // sign bit.
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t get16(const uint8_t *p) {
    return uint16_t(p[0] | p[1] << 8);
}

} // namespace

std::vector<uint8_t> encode(const Sound &sound) {
    const uint32_t dataBytes = uint32_t(sound.samples.size() * 2);
    std::vector<uint8_t> out;
    putTag(out, "RIFF");
    // 36 counts what follows this field before the samples: 4 for WAVE, 8 + 16 for the format
    // chunk and 8 for the data chunk's head.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, uint32_t(sound.rate));
    put32(out, uint32_t(sound.rate) * 2);
    put16(out, 2);  // bytes a frame
    put16(out, 16); // bits a sample
    putTag(out, "data");
    put32(out, dataBytes);
    for (int16_t s : sound.samples)
        put16(out, uint16_t(s));
    return out;
}

std::optional<Sound> decode(const std::vector<uint8_t> &bytes, std::string &error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(&bytes[8], "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    Sound sound;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t *chunk = &bytes[at];
        const uint32_t length = get32(chunk + 4);
        // The loop condition guarantees at + 8 bytes, so this subtraction cannot wrap; adding
        // length to at instead could overflow where size_t has 32 bits.
        if (length > bytes.size() - at - 8) {
            error = "a chunk runs past the end of the file";
            return std::nullopt;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16 || get16(chunk + 8) != 1 || get16(chunk + 10) != 1 || get16(chunk + 22) != 16) {
                error = "not mono 16-bit PCM";
                return std::nullopt;
            }
            sound.rate = int(get32(chunk + 12));
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) break;
            // An odd last byte is dropped: a length of 5 gives two samples.
            for (uint32_t i = 0; i + 1 < length; i += 2)
                sound.samples.push_back(int16_t(get16(chunk + 8 + i)));
            return sound;
        }
        at += 8 + length + (length & 1); // chunks are padded to even lengths
    }
    error = haveFormat ? "no data chunk" : "no format chunk before the data";
    return std::nullopt;
}

} // namespace wav
