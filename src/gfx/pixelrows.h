#pragma once

// Row kernels of the presentation: pixel access by size, the plain C form of each
// enlargement rule (the portable path, and the reference the vectorised forms must match
// bit for bit), and the SSE2 forms of the hot ones on x86-64. Inside gfx/ only.

#include <cstdint>
#include <cstring>

namespace pixelrows {

struct Pixel16 {
    static constexpr int size = 2;
    static uint32_t get(const uint8_t *row, int x) {
        uint16_t v;
        std::memcpy(&v, row + x * size, size);
        return v;
    }
    static void put(uint8_t *row, int x, uint32_t v) {
        const uint16_t w = uint16_t(v);
        std::memcpy(row + x * size, &w, size);
    }
};

// Three bytes in memory order, read as a little-endian 24-bit number.
struct Pixel24 {
    static constexpr int size = 3;
    static uint32_t get(const uint8_t *row, int x) {
        const uint8_t *p = row + x * size;
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    }
    static void put(uint8_t *row, int x, uint32_t v) {
        uint8_t *p = row + x * size;
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        p[2] = uint8_t(v >> 16);
    }
};

struct Pixel32 {
    static constexpr int size = 4;
    static uint32_t get(const uint8_t *row, int x) {
        uint32_t v;
        std::memcpy(&v, row + x * size, size);
        return v;
    }
    static void put(uint8_t *row, int x, uint32_t v) { std::memcpy(row + x * size, &v, size); }
};

// Scale2X of columns [x0, x1) of a row `width` pixels wide into the two output rows. A
// neighbour outside the picture is the pixel itself: callers pass row as above or below
// at the top and bottom.
template <typename Px>
void scale2xSpan(const uint8_t *above, const uint8_t *row, const uint8_t *below, uint8_t *top,
                 uint8_t *bottom, int width, int x0, int x1) {
    for (int x = x0; x < x1; x++) {
        const uint32_t E = Px::get(row, x), B = Px::get(above, x), H = Px::get(below, x);
        const uint32_t D = Px::get(row, x > 0 ? x - 1 : x), F = Px::get(row, x < width - 1 ? x + 1 : x);
        const bool open = B != H && D != F;
        Px::put(top, 2 * x, open && D == B ? D : E);
        Px::put(top, 2 * x + 1, open && B == F ? F : E);
        Px::put(bottom, 2 * x, open && D == H ? D : E);
        Px::put(bottom, 2 * x + 1, open && H == F ? F : E);
    }
}

// Plain doubling of columns [x0, x1) into both output rows.
template <typename Px> void zoomSpan(const uint8_t *row, uint8_t *top, uint8_t *bottom, int x0, int x1) {
    for (int x = x0; x < x1; x++) {
        const uint32_t p = Px::get(row, x);
        Px::put(top, 2 * x, p);
        Px::put(top, 2 * x + 1, p);
        Px::put(bottom, 2 * x, p);
        Px::put(bottom, 2 * x + 1, p);
    }
}

// The vectorised forms do the columns they can in whole vectors and return where the plain
// span has to go on (Scale2X leaves column 0 to it as well). Without SSE2 they do nothing.
int scale2xInner(int size, const uint8_t *above, const uint8_t *row, const uint8_t *below, uint8_t *top,
                 uint8_t *bottom, int width);
int zoomInner(int size, const uint8_t *row, uint8_t *top, uint8_t *bottom, int width);

} // namespace pixelrows
