#pragma once

// The one-byte XOR chain both the archives and the hiscore file scramble with, each from a
// seed of its own. The two functions undo each other.

#include <cstddef>

// Running XOR, in place: byte i becomes seed ^ bytes 0..i.
inline void xorRunning(unsigned char *data, size_t length, unsigned char seed) {
    unsigned char running = seed;
    for (size_t i = 0; i < length; i++) {
        running ^= data[i];
        data[i] = running;
    }
}

// Neighbour XOR, in place: byte i becomes byte i ^ byte i - 1, the seed standing in before
// the first.
inline void xorNeighbours(unsigned char *data, size_t length, unsigned char seed) {
    unsigned char previous = seed;
    for (size_t i = 0; i < length; i++) {
        const unsigned char byte = data[i];
        data[i] ^= previous;
        previous = byte;
    }
}
