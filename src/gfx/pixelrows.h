#pragma once

// Row kernels of the presentation: pixel access by size, the plain C form of each
// enlargement rule (the portable path, and the reference the vectorised forms must match
// bit for bit), and the SSE2 forms of the hot ones on x86-64. Inside gfx/ only.

#include <cstdint>
#include <cstring>

namespace pixelrows {

// A pixel held in one machine word of 16 or 32 bits.
template <typename Word> struct PixelWord {
    static constexpr int size = sizeof(Word);
    static uint32_t get(const uint8_t *row, int x) {
        Word v;
        std::memcpy(&v, row + x * size, size);
        return v;
    }
    static void put(uint8_t *row, int x, uint32_t v) {
        const Word w = Word(v);
        std::memcpy(row + x * size, &w, size);
    }
};
using Pixel16 = PixelWord<uint16_t>;
using Pixel32 = PixelWord<uint32_t>;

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

// Plain doubling of columns [x0, x1) into both output rows, each value taken to the
// display's format by map.
template <typename Src, typename Dst, typename Map>
void zoomSpan(const uint8_t *row, uint8_t *top, uint8_t *bottom, int x0, int x1, Map map) {
    for (int x = x0; x < x1; x++) {
        const uint32_t p = map(Src::get(row, x));
        Dst::put(top, 2 * x, p);
        Dst::put(top, 2 * x + 1, p);
        Dst::put(bottom, 2 * x, p);
        Dst::put(bottom, 2 * x + 1, p);
    }
}

// Smoothing of columns [x0, x1) (x1 at most the last column) of a row and the next one.
// The average of two values is taken on their masked values (mask: every bit but the
// lowest of each channel) in the back buffer's format, then taken to the display's format
// by map. In the last row (next is the row itself) only the even output row is written.
template <typename Src, typename Dst, typename Map>
void smoothSpan(const uint8_t *row, const uint8_t *next, uint8_t *even, uint8_t *odd, bool last,
                uint32_t mask, int x0, int x1, Map map) {
    for (int x = x0; x < x1; x++) {
        const uint32_t p = Src::get(row, x), pm = p & mask;
        const uint32_t rm = Src::get(row, x + 1) & mask, dm = Src::get(next, x) & mask;
        Dst::put(even, 2 * x, map(p));
        Dst::put(even, 2 * x + 1, map((pm + rm) >> 1));
        if (!last) {
            Dst::put(odd, 2 * x, map((pm + dm) >> 1));
            Dst::put(odd, 2 * x + 1, map((rm + dm) >> 1));
        }
    }
}

// The vectorised forms do the columns they can in whole vectors and return where the plain
// span has to go on (Scale2X leaves column 0 to it as well, smoothing the last column).
// They take 2- or 4-byte pixels; other sizes, and builds without SSE2, leave all to the
// plain spans.
int scale2xInner(int size, const uint8_t *above, const uint8_t *row, const uint8_t *below, uint8_t *top,
                 uint8_t *bottom, int width);
int zoomInner(int size, const uint8_t *row, uint8_t *top, uint8_t *bottom, int width);
// Doubling of 2-byte pixels into 4-byte ones through table.
int zoomTableInner(const uint8_t *row, const uint32_t *table, uint8_t *top, uint8_t *bottom, int width);
// 3-byte pixels widened to 4-byte ones with base's bits set: converted, or doubled.
int widenInner(const uint8_t *row, uint32_t base, uint8_t *out, int width);
int zoomWidenInner(const uint8_t *row, uint32_t base, uint8_t *top, uint8_t *bottom, int width);
// 4-byte pixels narrowed to 3-byte ones (their low three bytes, in memory order). May
// write up to 4 bytes past the last pixel it did, never past width pixels.
int narrowInner(const uint8_t *row, uint8_t *out, int width);
// Smoothing in one format. The average of a and b is ((a & mask) + (b & mask)) / 2 | base;
// for 2-byte pixels base must be 0 and the lowest bit of mask clear, for 4-byte pixels the
// sum must not pass 32 bits.
int smoothInner(int size, const uint8_t *row, const uint8_t *next, uint8_t *even, uint8_t *odd, bool last,
                uint32_t mask, uint32_t base, int width);

// The larger factors. Plain forms first; the vectorised forms of the same rules follow.

// Every value of columns [x0, x1) of a row factor times side by side, into one output row.
template <int F, typename Src, typename Dst, typename Map>
void spreadSpan(const uint8_t *row, uint8_t *out, int x0, int x1, Map map) {
    for (int x = x0; x < x1; x++) {
        const uint32_t p = map(Src::get(row, x));
        for (int i = 0; i < F; i++)
            Dst::put(out, F * x + i, p);
    }
}

// Scale3X of columns [x0, x1) of a row `width` pixels wide into three output rows. With
// A B C / D E F / G H I the pixel E and its neighbours (a neighbour outside the picture
// is the nearest pixel inside, as for Scale2X), the corners follow the Scale2X rule and
// an edge's middle pixel takes the neighbour on that edge where the two corners beside it
// would, unless E equals the pixel diagonally beyond that corner.
template <typename Px>
void scale3xSpan(const uint8_t *above, const uint8_t *row, const uint8_t *below, uint8_t *out0, uint8_t *out1,
                 uint8_t *out2, int width, int x0, int x1) {
    for (int x = x0; x < x1; x++) {
        const int l = x > 0 ? x - 1 : x, r = x < width - 1 ? x + 1 : x;
        const uint32_t A = Px::get(above, l), B = Px::get(above, x), C = Px::get(above, r);
        const uint32_t D = Px::get(row, l), E = Px::get(row, x), F = Px::get(row, r);
        const uint32_t G = Px::get(below, l), H = Px::get(below, x), I = Px::get(below, r);
        uint32_t e[9] = {E, E, E, E, E, E, E, E, E};
        if (B != H && D != F) {
            const bool db = D == B, bf = B == F, dh = D == H, hf = H == F;
            e[0] = db ? D : E;
            e[1] = (db && E != C) || (bf && E != A) ? B : E;
            e[2] = bf ? F : E;
            e[3] = (db && E != G) || (dh && E != A) ? D : E;
            e[5] = (bf && E != I) || (hf && E != C) ? F : E;
            e[6] = dh ? D : E;
            e[7] = (dh && E != I) || (hf && E != G) ? H : E;
            e[8] = hf ? F : E;
        }
        uint8_t *rows[3] = {out0, out1, out2};
        for (int j = 0; j < 3; j++)
            for (int i = 0; i < 3; i++)
                Px::put(rows[j], 3 * x + i, e[3 * j + i]);
    }
}

// The vectorised forms, as above: they do what they can in whole vectors and return the
// column where the plain span goes on; 2- and 4-byte pixels, else nothing.
int spreadInner(int factor, int size, const uint8_t *row, uint8_t *out, int width);
// 2-byte pixels into 4-byte ones through table, or 3-byte ones widened with base's bits.
int spreadTableInner(int factor, const uint8_t *row, const uint32_t *table, uint8_t *out, int width);
int spreadWidenInner(int factor, const uint8_t *row, uint32_t base, uint8_t *out, int width);
// One 3x row of smoothing from rows q and d of the 2x picture of a row `width` pixels wide,
// the average taken as for smoothInner; d is not read for a top row. Leaves the last column.
int smooth3Inner(int size, const uint8_t *q, const uint8_t *d, uint8_t *out, bool top, uint32_t mask,
                 uint32_t base, int width);
// From column 1 on, while the right neighbours lie inside the row.
int scale3xInner(int size, const uint8_t *above, const uint8_t *row, const uint8_t *below, uint8_t *out0,
                 uint8_t *out1, uint8_t *out2, int width);

// Lets the AVX2 forms run where the processor has them (the default), or not, so that the
// SSE2 forms can be tested on such a processor too.
void allowAvx2(bool allow);
// AVX2 forms, on processors that have it, of 2- or 4-byte pixels (smoothing: 4-byte only);
// else they return the column where they would have started.
int scale2xAvx2(int size, const uint8_t *above, const uint8_t *row, const uint8_t *below, uint8_t *top,
                uint8_t *bottom, int width);
int smoothAvx2(const uint8_t *row, const uint8_t *next, uint8_t *even, uint8_t *odd, bool last, uint32_t mask,
               uint32_t base, int width);
int scale3xAvx2(int size, const uint8_t *above, const uint8_t *row, const uint8_t *below, uint8_t *out0,
                uint8_t *out1, uint8_t *out2, int width);
int smooth3Avx2(int size, const uint8_t *q, const uint8_t *d, uint8_t *out, bool top, uint32_t mask,
                uint32_t base, int width);

} // namespace pixelrows
