#pragma once

#include <cstdint>

// The game's files (and the WAV headers it checks) store numbers little-endian, whatever
// the machine.
inline uint32_t readLE16(const unsigned char *bytes) {
    return bytes[0] | static_cast<uint32_t>(bytes[1]) << 8;
}

inline uint32_t readLE32(const unsigned char *bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

inline void writeLE32(unsigned char *bytes, uint32_t value) {
    for (int i = 0; i < 4; i++)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}
