// AVX2 forms of the kernels that the 4x enlargement runs most, for x86-64 processors that
// have it (asked at run time). Elsewhere, and without it, they do nothing and the SSE2 or
// plain forms do the row.
#include "gfx/pixelrows.h"

#if defined(__x86_64__) && defined(__SSE2__) && defined(__GNUC__)

#include <immintrin.h>

#define AVX2 __attribute__((target("avx2")))

namespace pixelrows {

namespace {

bool haveAvx2() {
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}

AVX2 __m256i load8(const uint8_t *p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
}
AVX2 void store8(uint8_t *p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(p), v);
}

// Eight 32-bit pixels of a and of b as a0 b0 a1 b1 … a7 b7 at out.
AVX2 void storePairs(uint8_t *out, __m256i a, __m256i b) {
    const __m256i lo = _mm256_unpacklo_epi32(a, b), hi = _mm256_unpackhi_epi32(a, b);
    store8(out, _mm256_permute2x128_si256(lo, hi, 0x20));
    store8(out + 32, _mm256_permute2x128_si256(lo, hi, 0x31));
}

// value where a equals b and the pixel is not shut, else E.
AVX2 __m256i take(__m256i E, __m256i shut, __m256i a, __m256i b, __m256i value) {
    return _mm256_blendv_epi8(E, value, _mm256_andnot_si256(shut, _mm256_cmpeq_epi32(a, b)));
}

AVX2 int scale2x8(const uint8_t *above, const uint8_t *row, const uint8_t *below, uint8_t *top,
                  uint8_t *bottom, int width) {
    int x = 1;
    for (; x + 8 <= width - 1; x += 8) {
        const int at = 4 * x;
        const __m256i E = load8(row + at), B = load8(above + at), H = load8(below + at);
        const __m256i D = load8(row + at - 4), F = load8(row + at + 4);
        const __m256i shut = _mm256_or_si256(_mm256_cmpeq_epi32(B, H), _mm256_cmpeq_epi32(D, F));
        if (_mm256_movemask_epi8(shut) == -1) { // no edge in the whole vector: plain doubling
            storePairs(top + 2 * at, E, E);
            storePairs(bottom + 2 * at, E, E);
            continue;
        }
        storePairs(top + 2 * at, take(E, shut, D, B, D), take(E, shut, B, F, F));
        storePairs(bottom + 2 * at, take(E, shut, D, H, D), take(E, shut, H, F, F));
    }
    return x;
}

// ((a & mask) + (b & mask)) / 2 | base, lane by lane.
AVX2 __m256i average(__m256i a, __m256i b, __m256i mask, __m256i base) {
    const __m256i sum = _mm256_add_epi32(_mm256_and_si256(a, mask), _mm256_and_si256(b, mask));
    return _mm256_or_si256(_mm256_srli_epi32(sum, 1), base);
}

AVX2 int smooth8(const uint8_t *row, const uint8_t *next, uint8_t *even, uint8_t *odd, bool last,
                 uint32_t mask, uint32_t base, int width) {
    const __m256i m = _mm256_set1_epi32(int(mask)), b = _mm256_set1_epi32(int(base));
    int x = 0;
    for (; x + 8 < width; x += 8) {
        const int at = 4 * x;
        const __m256i p = load8(row + at), r = load8(row + at + 4);
        storePairs(even + 2 * at, p, average(p, r, m, b));
        if (!last) {
            const __m256i d = load8(next + at);
            storePairs(odd + 2 * at, average(p, d, m, b), average(r, d, m, b));
        }
    }
    return x;
}

// Lanes of a at the lanes of at, with the lanes marked in bLanes from b at the same.
template <int bLanes> AVX2 __m256i gather2(__m256i a, __m256i b, __m256i at) {
    return _mm256_blend_epi32(_mm256_permutevar8x32_epi32(a, at), _mm256_permutevar8x32_epi32(b, at), bLanes);
}

// The 24 pixels x[0] y[0] y[1] x[2] y[2] y[3] … x[14] y[14] y[15] at out, of the sixteen
// pixels of x and of y (x0, y0 the first eight, x1, y1 the next).
AVX2 void storeTriples(uint8_t *out, __m256i x0, __m256i x1, __m256i y0, __m256i y1) {
    const __m256i first = _mm256_setr_epi32(0, 0, 1, 2, 2, 3, 4, 4),
                  last = _mm256_setr_epi32(2, 3, 4, 4, 5, 6, 6, 7);
    store8(out, gather2<0xB6>(x0, y0, first));
    // Outputs 8 … 15: y0[5] x0[6] y0[6] y0[7], then x1[0] y1[0] y1[1] x1[2].
    const __m256i mid = _mm256_setr_epi32(5, 6, 6, 7, 0, 0, 1, 2);
    store8(out + 32, _mm256_blend_epi32(gather2<0x0D>(x0, y0, mid), gather2<0x60>(x1, y1, mid), 0xF0));
    store8(out + 64, gather2<0xDB>(x1, y1, last));
}

// smooth3Inner's rule on sixteen 2x columns at a time, in their order: a top row is
// q[2x], (q[2x] + q[2x+1]) / 2, (q[2x+1] + q[2x+2]) / 2, any other (q[2x] + d[2x]) / 2,
// (q[2x+1] + d[2x]) / 2, (q[2x+2] + d[2x+1]) / 2: the pixel 2x of one vector and the
// pixels 2x and 2x + 1 of another.
AVX2 int smooth3x8(const uint8_t *q, const uint8_t *d, uint8_t *out, bool top, uint32_t mask, uint32_t base,
                   int width) {
    const __m256i m = _mm256_set1_epi32(int(mask)), b = _mm256_set1_epi32(int(base));
    int x = 0;
    for (; x + 8 <= width - 1; x += 8) {
        const uint8_t *at = q + 8 * x;
        __m256i first[2], pair[2];
        for (int h = 0; h < 2; h++) {
            const __m256i here = load8(at + 32 * h), right = load8(at + 32 * h + 4);
            if (top) {
                first[h] = here;
                pair[h] = average(here, right, m, b);
            } else {
                const __m256i below = load8(d + 8 * x + 32 * h);
                first[h] = average(here, below, m, b);
                pair[h] = average(right, below, m, b);
            }
        }
        storeTriples(out + 12 * x, first[0], first[1], pair[0], pair[1]);
    }
    return x;
}

// The 24 pixels a0 b0 c0 a1 b1 c1 … a7 b7 c7 at out: pixel k is pixel k / 3 of a, b or c
// as k % 3 says; the lanes marked in bLanes and cLanes of each vector come from b and c.
template <int bLanes, int cLanes> AVX2 __m256i abc(__m256i a, __m256i b, __m256i c, __m256i at) {
    return _mm256_blend_epi32(gather2<bLanes>(a, b, at), _mm256_permutevar8x32_epi32(c, at), cLanes);
}
AVX2 void storeAbc(uint8_t *out, __m256i a, __m256i b, __m256i c) {
    store8(out, abc<0x92, 0x24>(a, b, c, _mm256_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2)));
    store8(out + 32, abc<0x24, 0x49>(a, b, c, _mm256_setr_epi32(2, 3, 3, 3, 4, 4, 4, 5)));
    store8(out + 64, abc<0x49, 0x92>(a, b, c, _mm256_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7)));
}

// (x && E != y's pixel) || (z && E != w's pixel), given E == y and E == w as notX, notZ.
AVX2 __m256i either(__m256i x, __m256i notX, __m256i z, __m256i notZ) {
    return _mm256_or_si256(_mm256_andnot_si256(notX, x), _mm256_andnot_si256(notZ, z));
}

// value where the mask is set, else E.
AVX2 __m256i where(__m256i mask, __m256i value, __m256i E) {
    return _mm256_blendv_epi8(E, value, mask);
}

// scale3xSpan's rule, eight columns at a time from column 1, while the right neighbours of
// a vector lie inside the row.
AVX2 int scale3x8(const uint8_t *above, const uint8_t *row, const uint8_t *below, uint8_t *out0,
                  uint8_t *out1, uint8_t *out2, int width) {
    uint8_t *outs[3] = {out0, out1, out2};
    int x = 1;
    for (; x + 8 <= width - 1; x += 8) {
        const int at = 4 * x;
        const __m256i B = load8(above + at), D = load8(row + at - 4), E = load8(row + at),
                      F = load8(row + at + 4);
        const __m256i H = load8(below + at);
        const __m256i shut = _mm256_or_si256(_mm256_cmpeq_epi32(B, H), _mm256_cmpeq_epi32(D, F));
        if (_mm256_movemask_epi8(shut) == -1) { // no edge in the whole vector: plain blocks
            const __m256i v0 = _mm256_permutevar8x32_epi32(E, _mm256_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2));
            const __m256i v1 = _mm256_permutevar8x32_epi32(E, _mm256_setr_epi32(2, 3, 3, 3, 4, 4, 4, 5));
            const __m256i v2 = _mm256_permutevar8x32_epi32(E, _mm256_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7));
            for (uint8_t *out : outs) {
                store8(out + 3 * at, v0);
                store8(out + 3 * at + 32, v1);
                store8(out + 3 * at + 64, v2);
            }
            continue;
        }
        const __m256i A = load8(above + at - 4), C = load8(above + at + 4);
        const __m256i G = load8(below + at - 4), I = load8(below + at + 4);
        const __m256i db = _mm256_andnot_si256(shut, _mm256_cmpeq_epi32(D, B));
        const __m256i bf = _mm256_andnot_si256(shut, _mm256_cmpeq_epi32(B, F));
        const __m256i dh = _mm256_andnot_si256(shut, _mm256_cmpeq_epi32(D, H));
        const __m256i hf = _mm256_andnot_si256(shut, _mm256_cmpeq_epi32(H, F));
        const __m256i ec = _mm256_cmpeq_epi32(E, C), ea = _mm256_cmpeq_epi32(E, A);
        const __m256i eg = _mm256_cmpeq_epi32(E, G), ei = _mm256_cmpeq_epi32(E, I);
        storeAbc(out0 + 3 * at, where(db, D, E), where(either(db, ec, bf, ea), B, E), where(bf, F, E));
        storeAbc(out1 + 3 * at, where(either(db, eg, dh, ea), D, E), E, where(either(bf, ei, hf, ec), F, E));
        storeAbc(out2 + 3 * at, where(dh, D, E), where(either(dh, ei, hf, eg), H, E), where(hf, F, E));
    }
    return x;
}

} // namespace

int scale3xAvx2(const uint8_t *above, const uint8_t *row, const uint8_t *below, uint8_t *out0, uint8_t *out1,
                uint8_t *out2, int width) {
    return haveAvx2() ? scale3x8(above, row, below, out0, out1, out2, width) : 1;
}

int smooth3Avx2(const uint8_t *q, const uint8_t *d, uint8_t *out, bool top, uint32_t mask, uint32_t base,
                int width) {
    return haveAvx2() ? smooth3x8(q, d, out, top, mask, base, width) : 0;
}

int smoothAvx2(const uint8_t *row, const uint8_t *next, uint8_t *even, uint8_t *odd, bool last, uint32_t mask,
               uint32_t base, int width) {
    return haveAvx2() ? smooth8(row, next, even, odd, last, mask, base, width) : 0;
}

int scale2xAvx2(const uint8_t *above, const uint8_t *row, const uint8_t *below, uint8_t *top, uint8_t *bottom,
                int width) {
    return haveAvx2() ? scale2x8(above, row, below, top, bottom, width) : 1;
}

} // namespace pixelrows

#else

namespace pixelrows {

int scale2xAvx2(const uint8_t *, const uint8_t *, const uint8_t *, uint8_t *, uint8_t *, int) {
    return 1;
}
int smoothAvx2(const uint8_t *, const uint8_t *, uint8_t *, uint8_t *, bool, uint32_t, uint32_t, int) {
    return 0;
}
int smooth3Avx2(const uint8_t *, const uint8_t *, uint8_t *, bool, uint32_t, uint32_t, int) {
    return 0;
}
int scale3xAvx2(const uint8_t *, const uint8_t *, const uint8_t *, uint8_t *, uint8_t *, uint8_t *, int) {
    return 1;
}

} // namespace pixelrows

#endif
