/*
 * Row kernels in 16-byte SSE2 steps: plain doubling, edge-aware doubling, doubling with averages
 * in between, and conversion between 2-, 3- and 4-byte pixels. Each Inner function does as many
 * steps as fit in the row and returns the first column it has not done, so the caller finishes
 * from there with plain code. Those that take a pixel size choose a template instance by it, and
 * an unsupported size does nothing. Without SSE2 the same functions exist but only return their
 * starting column. The one thing remembered between calls is whether the processor has SSSE3.
 */
#include "gfx/pixelrows.h"

#if defined(__SSE2__)
#include "gfx/sse2_lanes.h"
#include <tmmintrin.h>
#endif

namespace pixelrows {

#if defined(__SSE2__)

namespace {

// 16-bit or 32-bit lanes: equality and interleaving at that width.
struct Lanes16 {
    static constexpr int size = 2;
    static __m128i equal(__m128i a, __m128i b) { return _mm_cmpeq_epi16(a, b); }
    // low pairs the first half of the lanes as a0 b0 a1 b1 …, high the second half; stored one
    // after the other they give the doubled row in column order.
    static __m128i low(__m128i a, __m128i b) { return _mm_unpacklo_epi16(a, b); }
    static __m128i high(__m128i a, __m128i b) { return _mm_unpackhi_epi16(a, b); }
};
struct Lanes32 {
    static constexpr int size = 4;
    static __m128i equal(__m128i a, __m128i b) { return _mm_cmpeq_epi32(a, b); }
    static __m128i low(__m128i a, __m128i b) { return _mm_unpacklo_epi32(a, b); }
    static __m128i high(__m128i a, __m128i b) { return _mm_unpackhi_epi32(a, b); }
};

// Columns 1 … in whole vectors, while the right neighbours of a vector lie inside the row;
// the same rule as scale2xSpan without a branch.
template <typename L>
int scale2xLanes(const uint8_t *above, const uint8_t *row, const uint8_t *below, uint8_t *top,
                 uint8_t *bottom, int width) {
    constexpr int n = 16 / L::size;
    // Column 0 has no left neighbour for D, so it stays with the caller, as do the columns from
    // the returned one on. With 4-byte pixels and width 20, steps start at 1, 5, 9 and 13 and 17
    // is returned.
    int x = 1;
    for (; x + n <= width - 1; x += n) {
        const int at = x * L::size;
        const __m128i E = load(row + at), B = load(above + at), H = load(below + at);
        const __m128i D = load(row + at - L::size), F = load(row + at + L::size);
        const __m128i shut = _mm_or_si128(L::equal(B, H), L::equal(D, F));
        if (_mm_movemask_epi8(shut) == 0xFFFF) { // no edge in the whole vector: plain doubling
            store(top + 2 * at, L::low(E, E));
            store(top + 2 * at + 16, L::high(E, E));
            store(bottom + 2 * at, L::low(E, E));
            store(bottom + 2 * at + 16, L::high(E, E));
            continue;
        }
        // Each quarter takes a side neighbour only where the two sides at its corner agree and the
        // pixel is not shut. With B = D = red and E = F = H = blue, e0 turns red and the other
        // three stay blue.
        const __m128i e0 = select(_mm_andnot_si128(shut, L::equal(D, B)), D, E);
        const __m128i e1 = select(_mm_andnot_si128(shut, L::equal(B, F)), F, E);
        const __m128i e2 = select(_mm_andnot_si128(shut, L::equal(D, H)), D, E);
        const __m128i e3 = select(_mm_andnot_si128(shut, L::equal(H, F)), F, E);
        store(top + 2 * at, L::low(e0, e1));
        store(top + 2 * at + 16, L::high(e0, e1));
        store(bottom + 2 * at, L::low(e2, e3));
        store(bottom + 2 * at + 16, L::high(e2, e3));
    }
    return x;
}

template <typename L> int zoomLanes(const uint8_t *row, uint8_t *top, uint8_t *bottom, int width) {
    constexpr int n = 16 / L::size;
    int x = 0;
    // No neighbours are read, so a step may end exactly at the row's end: ten 2-byte pixels give
    // one step of eight, and 8 is returned.
    for (; x + n <= width; x += n) {
        const int at = x * L::size;
        const __m128i p = load(row + at);
        const __m128i lo = L::low(p, p), hi = L::high(p, p);
        store(top + 2 * at, lo);
        store(top + 2 * at + 16, hi);
        store(bottom + 2 * at, lo);
        store(bottom + 2 * at + 16, hi);
    }
    return x;
}

// Declared without a body, so a lane type lacking its own averaging rule fails to compile.
template <typename L> struct Smooth;
// The masked values' lowest bit is clear, so the rounding average of the instruction is
// the plain one.
template <> struct Smooth<Lanes16> {
    // There is no base here: 2-byte results carry only the bits that the mask keeps. The
    // instruction holds the sum in 17 bits, so the mask may include bit 15.
    __m128i mask;
    __m128i operator()(__m128i a, __m128i b) const {
        return _mm_avg_epu16(_mm_and_si128(a, mask), _mm_and_si128(b, mask));
    }
};
template <> struct Smooth<Lanes32> {
    __m128i mask, base;
    __m128i operator()(__m128i a, __m128i b) const {
        // This addition wraps at 32 bits, so the mask must leave room for the carry at the top. It
        // must also clear each channel's lowest bit, or halving would push that bit into the
        // channel below. The bits masked away at the top are set again from base.
        const __m128i sum = _mm_add_epi32(_mm_and_si128(a, mask), _mm_and_si128(b, mask));
        return _mm_or_si128(_mm_srli_epi32(sum, 1), base);
    }
};

template <typename L>
int smoothLanes(const uint8_t *row, const uint8_t *next, uint8_t *even, uint8_t *odd, bool last,
                Smooth<L> avg, int width) {
    constexpr int n = 16 / L::size;
    int x = 0;
    // Strictly less, because r reads one pixel beyond the step. With 4-byte pixels and width 8
    // only columns 0 to 3 are done, and the last column is left even when the width divides
    // evenly.
    for (; x + n < width; x += n) {
        const int at = x * L::size;
        const __m128i p = load(row + at), r = load(row + at + L::size);
        const __m128i pr = avg(p, r);
        store(even + 2 * at, L::low(p, pr));
        store(even + 2 * at + 16, L::high(p, pr));
        // For the last row neither next nor odd is touched. Otherwise the odd row holds pixel with
        // below, then right with below: two-pixel averages, not one of all four.
        if (!last) {
            const __m128i d = load(next + at);
            const __m128i pd = avg(p, d), rd = avg(r, d);
            store(odd + 2 * at, L::low(pd, rd));
            store(odd + 2 * at + 16, L::high(pd, rd));
        }
    }
    return x;
}

// Four 3-byte pixels at p widened to 4-byte lanes, with base's bits set. Reads 12 bytes.
__m128i widen4(const uint8_t *p, __m128i base) {
    uint64_t a;
    uint32_t b;
    std::memcpy(&a, p, 8);
    std::memcpy(&b, p + 8, 4);
    // The third pixel straddles the two reads: bytes 6 and 7 come from the top of a, byte 8 from
    // the bottom of b. Each lane's top byte is zero until base is applied.
    const __m128i v = _mm_set_epi32(int(b >> 8), int((a >> 48) | (b & 0xFF) << 16), int((a >> 24) & 0xFFFFFF),
                                    int(a & 0xFFFFFF));
    return _mm_or_si128(v, base);
}

// Four 32-bit pixels, each twice side by side, into the same place of two rows.
void storeDoubled(__m128i p, uint8_t *top, uint8_t *bottom) {
    const __m128i lo = _mm_unpacklo_epi32(p, p), hi = _mm_unpackhi_epi32(p, p);
    store(top, lo);
    store(top + 16, hi);
    store(bottom, lo);
    store(bottom + 16, hi);
}

} // namespace

// As widen4 in vector shifts alone, reading 16 bytes: each 64-bit lane takes six bytes
// (pixels 0-1, 2-3) and moves its second pixel up to the lane's upper half.
__m128i widen4Wide(const uint8_t *p, __m128i base) {
    const __m128i v = load(p);
    // The lanes now hold bytes 0-7 and 6-13, so each starts at a pixel boundary. The masks then
    // drop the two surplus bytes of each.
    const __m128i w = _mm_unpacklo_epi64(v, _mm_srli_si128(v, 6));
    const __m128i low = _mm_set1_epi64x(0xFFFFFF), high = _mm_set1_epi64x(0xFFFFFF00000000);
    return _mm_or_si128(_mm_or_si128(_mm_and_si128(w, low), _mm_and_si128(_mm_slli_epi64(w, 8), high)), base);
}

// With SSSE3 a byte shuffle moves 3-byte pixels to and from 4-byte lanes in one step;
// chosen at run time, since the build itself assumes only SSE2.
#define SSSE3 __attribute__((target("ssse3")))
// The processor is asked on the first call only. The two SSSE3 functions must stay behind this
// check, since their shuffle is an illegal instruction on processors without it.
bool haveSsse3() {
    static const bool have = __builtin_cpu_supports("ssse3");
    return have;
}

SSSE3 int widenSsse3(const uint8_t *row, __m128i base, uint8_t *out, int width) {
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    int x = 0;
    // A step uses 12 bytes but loads 16, so the bound counts bytes rather than pixels. At width 8
    // the second step would need 28 of 24 bytes and is left to widen4.
    for (; 3 * x + 16 <= 3 * width; x += 4)
        store(out + 4 * x, _mm_or_si128(_mm_shuffle_epi8(load(row + 3 * x), spread), base));
    return x;
}

SSSE3 int narrowSsse3(const uint8_t *row, uint8_t *out, int width) {
    // The -1 entries zero the top four bytes, which lets neighbouring vectors be joined with a
    // plain OR below.
    const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const uint8_t *in = row + 4 * x;
        const __m128i c0 = _mm_shuffle_epi8(load(in), pack), c1 = _mm_shuffle_epi8(load(in + 16), pack);
        const __m128i c2 = _mm_shuffle_epi8(load(in + 32), pack), c3 = _mm_shuffle_epi8(load(in + 48), pack);
        uint8_t *o = out + 3 * x;
        // Four groups of 12 bytes fill three vectors: 12 + 4, 8 + 8, 4 + 12.
        store(o, _mm_or_si128(c0, _mm_slli_si128(c1, 12)));
        store(o + 16, _mm_or_si128(_mm_srli_si128(c1, 4), _mm_slli_si128(c2, 8)));
        store(o + 32, _mm_or_si128(_mm_srli_si128(c2, 8), _mm_slli_si128(c3, 4)));
    }
    return x;
}

int widenInner(const uint8_t *row, uint32_t base, uint8_t *out, int width) {
    const __m128i b = _mm_set1_epi32(int(base));
    int x = haveSsse3() ? widenSsse3(row, b, out, width) : 0;
    // Same bound as the SSSE3 loop, so this runs only when that one did not. The 12-byte widen4
    // then takes a last group that ends too near the row's end, leaving at most three pixels.
    for (; 3 * x + 16 <= 3 * width; x += 4)
        store(out + 4 * x, widen4Wide(row + 3 * x, b));
    for (; x + 4 <= width; x += 4)
        store(out + 4 * x, widen4(row + 3 * x, b));
    return x;
}

int zoomWidenInner(const uint8_t *row, uint32_t base, uint8_t *top, uint8_t *bottom, int width) {
    const __m128i b = _mm_set1_epi32(int(base));
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        // widen4 reads exactly its 12 bytes, so one loop can run up to the row's end without a
        // separate tail.
        const __m128i p = widen4(row + 3 * x, b);
        storeDoubled(p, top + 8 * x, bottom + 8 * x);
    }
    return x;
}

// Four 32-bit pixels at p as their 12 low bytes, in the low 12 bytes of a vector (the
// rest zero). Per 64-bit lane two pixels become 6 bytes; the upper lane's 6 then follow the
// lower's.
__m128i narrow4(const uint8_t *p) {
    const __m128i low = _mm_set1_epi64x(0xFFFFFF), high = _mm_set1_epi64x(0xFFFFFF000000);
    const __m128i v = load(p);
    const __m128i packed = _mm_or_si128(_mm_and_si128(v, low), _mm_and_si128(_mm_srli_epi64(v, 8), high));
    return _mm_or_si128(_mm_and_si128(packed, _mm_set_epi64x(0, -1)),
                        _mm_slli_si128(_mm_srli_si128(packed, 8), 6));
}

int narrowInner(const uint8_t *row, uint8_t *out, int width) {
    int x = haveSsse3() ? narrowSsse3(row, out, width) : 0;
    // Sixteen pixels are 48 bytes: three whole stores, none overlapping, none past the row.
    for (; x + 16 <= width; x += 16) {
        const uint8_t *in = row + 4 * x;
        const __m128i c0 = narrow4(in), c1 = narrow4(in + 16), c2 = narrow4(in + 32), c3 = narrow4(in + 48);
        uint8_t *o = out + 3 * x;
        store(o, _mm_or_si128(c0, _mm_slli_si128(c1, 12)));
        store(o + 16, _mm_or_si128(_mm_srli_si128(c1, 4), _mm_slli_si128(c2, 8)));
        store(o + 32, _mm_or_si128(_mm_srli_si128(c2, 8), _mm_slli_si128(c3, 4)));
    }
    // Each store writes 12 bytes of pixels and 4 zero bytes, which must fall inside the output row
    // and be overwritten later. So the caller has to write its remaining pixels after this call,
    // not before. At width 22 the step at 16 ends at byte 64 of 66, and pixels 20 and 21 remain;
    // at width 20 it would not fit, and four remain.
    for (; x + 4 <= width && 3 * x + 16 <= 3 * width; x += 4)
        store(out + 3 * x, narrow4(row + 4 * x));
    return x;
}

int zoomTableInner(const uint8_t *row, const uint32_t *table, uint8_t *top, uint8_t *bottom, int width) {
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const uint8_t *in = row + 2 * x;
        // Pixels are read as low byte, then high byte, and any 16-bit value can occur, so table
        // needs 65536 entries. The arguments run from the highest lane down, hence the last pixel
        // first.
        const __m128i p = _mm_set_epi32(int(table[in[6] | in[7] << 8]), int(table[in[4] | in[5] << 8]),
                                        int(table[in[2] | in[3] << 8]), int(table[in[0] | in[1] << 8]));
        storeDoubled(p, top + 8 * x, bottom + 8 * x);
    }
    return x;
}

int smoothInner(int size, const uint8_t *row, const uint8_t *next, uint8_t *even, uint8_t *odd, bool last,
                uint32_t mask, uint32_t base, int width) {
    if (size == 2)
        return smoothLanes<Lanes16>(row, next, even, odd, last, {_mm_set1_epi16(short(mask))}, width);
    if (size == 4)
        return smoothLanes<Lanes32>(row, next, even, odd, last,
                                    {_mm_set1_epi32(int(mask)), _mm_set1_epi32(int(base))}, width);
    return 0;
}

int scale2xInner(int size, const uint8_t *above, const uint8_t *row, const uint8_t *below, uint8_t *top,
                 uint8_t *bottom, int width) {
    if (size == 2) return scale2xLanes<Lanes16>(above, row, below, top, bottom, width);
    if (size == 4) return scale2xLanes<Lanes32>(above, row, below, top, bottom, width);
    // 1 rather than 0 means nothing done here, as column 0 is never handled by this kernel.
    return 1;
}

int zoomInner(int size, const uint8_t *row, uint8_t *top, uint8_t *bottom, int width) {
    if (size == 2) return zoomLanes<Lanes16>(row, top, bottom, width);
    if (size == 4) return zoomLanes<Lanes32>(row, top, bottom, width);
    return 0;
}

#else

// The same starting columns as above, 1 here and 0 for the rest, so a caller needs no separate
// case for builds without SSE2.
int scale2xInner(int, const uint8_t *, const uint8_t *, const uint8_t *, uint8_t *, uint8_t *, int) {
    return 1;
}
int zoomInner(int, const uint8_t *, uint8_t *, uint8_t *, int) {
    return 0;
}
int zoomTableInner(const uint8_t *, const uint32_t *, uint8_t *, uint8_t *, int) {
    return 0;
}
int smoothInner(int, const uint8_t *, const uint8_t *, uint8_t *, uint8_t *, bool, uint32_t, uint32_t, int) {
    return 0;
}
int widenInner(const uint8_t *, uint32_t, uint8_t *, int) {
    return 0;
}
int narrowInner(const uint8_t *, uint8_t *, int) {
    return 0;
}
int zoomWidenInner(const uint8_t *, uint32_t, uint8_t *, uint8_t *, int) {
    return 0;
}

#endif

} // namespace pixelrows
