// AVX2 forms of the kernels that the 4x enlargement runs most, for x86-64 processors that
// have it (asked at run time). Elsewhere, and without it, they do nothing and the SSE2 or
// plain forms do the row.
#include "gfx/pixelrows.h"

#if defined(__x86_64__) && defined(__SSE2__) && defined(__GNUC__)

#include <immintrin.h>

#define AVX2 __attribute__((target("avx2")))

namespace pixelrows {

namespace {

bool avx2Allowed = true;

bool haveAvx2() {
    static const bool have = __builtin_cpu_supports("avx2");
    return have && avx2Allowed;
}

AVX2 __m256i load8(const uint8_t *p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
}
AVX2 void store8(uint8_t *p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(p), v);
}

// Lanes of `size` bytes (2 or 4) compared.
template <int size> AVX2 __m256i equal(__m256i a, __m256i b) {
    if constexpr (size == 2)
        return _mm256_cmpeq_epi16(a, b);
    else
        return _mm256_cmpeq_epi32(a, b);
}

// The pixels of a and of b, `size` bytes each, as a0 b0 a1 b1 … at out.
template <int size = 4> AVX2 void storePairs(uint8_t *out, __m256i a, __m256i b) {
    __m256i lo, hi;
    if constexpr (size == 2) {
        lo = _mm256_unpacklo_epi16(a, b);
        hi = _mm256_unpackhi_epi16(a, b);
    } else {
        lo = _mm256_unpacklo_epi32(a, b);
        hi = _mm256_unpackhi_epi32(a, b);
    }
    store8(out, _mm256_permute2x128_si256(lo, hi, 0x20));
    store8(out + 32, _mm256_permute2x128_si256(lo, hi, 0x31));
}

// value where a equals b and the pixel is not shut, else E.
template <int size> AVX2 __m256i take(__m256i E, __m256i shut, __m256i a, __m256i b, __m256i value) {
    return _mm256_blendv_epi8(E, value, _mm256_andnot_si256(shut, equal<size>(a, b)));
}

// Scale2X of the vector of pixels of `size` bytes from column x.
template <int size>
AVX2 void scale2xVector(const uint8_t *above, const uint8_t *row, const uint8_t *below, uint8_t *top,
                        uint8_t *bottom, int x) {
    const int at = size * x;
    const __m256i E = load8(row + at), B = load8(above + at), H = load8(below + at);
    const __m256i D = load8(row + at - size), F = load8(row + at + size);
    const __m256i shut = _mm256_or_si256(equal<size>(B, H), equal<size>(D, F));
    if (_mm256_movemask_epi8(shut) == -1) { // no edge in the whole vector: plain doubling
        storePairs<size>(top + 2 * at, E, E);
        storePairs<size>(bottom + 2 * at, E, E);
        return;
    }
    storePairs<size>(top + 2 * at, take<size>(E, shut, D, B, D), take<size>(E, shut, B, F, F));
    storePairs<size>(bottom + 2 * at, take<size>(E, shut, D, H, D), take<size>(E, shut, H, F, F));
}

// From column 1 to the last but one, whose right neighbours lie inside the row: whole
// vectors, the last of them overlapping the one before where the width asks (it writes
// the same pixels again).
template <int size>
AVX2 int scale2xLanes(const uint8_t *above, const uint8_t *row, const uint8_t *below, uint8_t *top,
                      uint8_t *bottom, int width) {
    constexpr int n = 32 / size;
    const int end = width - 1; // the last column is the plain span's
    if (end - 1 < n) return 1;
    for (int x = 1; x < end; x += n)
        scale2xVector<size>(above, row, below, top, bottom, x + n <= end ? x : end - n);
    return end;
}

// ((a & mask) + (b & mask)) / 2 | base, lane by lane.
AVX2 __m256i average(__m256i a, __m256i b, __m256i mask, __m256i base) {
    const __m256i sum = _mm256_add_epi32(_mm256_and_si256(a, mask), _mm256_and_si256(b, mask));
    return _mm256_or_si256(_mm256_srli_epi32(sum, 1), base);
}

AVX2 int smooth8(const uint8_t *row, const uint8_t *next, uint8_t *even, uint8_t *odd, bool last,
                 uint32_t mask, uint32_t base, int width) {
    const int end = width - 1; // the last column is the caller's
    if (end < 8) return 0;
    const __m256i m = _mm256_set1_epi32(int(mask)), b = _mm256_set1_epi32(int(base));
    for (int from = 0; from < end; from += 8) {
        const int at = 4 * (from + 8 <= end ? from : end - 8); // the last step overlaps the one before
        const __m256i p = load8(row + at), r = load8(row + at + 4);
        storePairs(even + 2 * at, p, average(p, r, m, b));
        if (!last) {
            const __m256i d = load8(next + at);
            storePairs(odd + 2 * at, average(p, d, m, b), average(r, d, m, b));
        }
    }
    return end;
}

// Lanes of a at the lanes of at, with the lanes marked in bLanes from b at the same.
template <int bLanes> AVX2 __m256i gather2(__m256i a, __m256i b, __m256i at) {
    return _mm256_blend_epi32(_mm256_permutevar8x32_epi32(a, at), _mm256_permutevar8x32_epi32(b, at), bLanes);
}

// Eight pixels of `size` bytes (2 or 4) from pixel i of row, in 32-bit lanes.
template <int size> AVX2 __m256i pixels8(const uint8_t *row, int i) {
    if constexpr (size == 2)
        return _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(row + 2 * i)));
    else
        return load8(row + 4 * i);
}

// Vectors of 32-bit lanes, `count` of them, stored as pixels of `size` bytes at out: 2-byte
// pixels two vectors at a time (values below 2^16, so the saturating pack keeps them).
template <int size> AVX2 void storePixels(uint8_t *out, const __m256i *v, int count) {
    for (int k = 0; k < count; k += size == 2 ? 2 : 1) {
        if constexpr (size == 2)
            store8(out + 16 * k,
                   _mm256_permute4x64_epi64(_mm256_packus_epi32(v[k], v[k + 1]), _MM_SHUFFLE(3, 1, 2, 0)));
        else
            store8(out + 32 * k, v[k]);
    }
}

// The 24 pixels x[0] y[0] y[1] x[2] y[2] y[3] … x[14] y[14] y[15], of the sixteen pixels
// of x and of y (x0, y0 the first eight, x1, y1 the next).
AVX2 void triples(__m256i x0, __m256i x1, __m256i y0, __m256i y1, __m256i out[3]) {
    out[0] = gather2<0xB6>(x0, y0, _mm256_setr_epi32(0, 0, 1, 2, 2, 3, 4, 4));
    // Outputs 8 … 15: y0[5] x0[6] y0[6] y0[7], then x1[0] y1[0] y1[1] x1[2].
    const __m256i mid = _mm256_setr_epi32(5, 6, 6, 7, 0, 0, 1, 2);
    out[1] = _mm256_blend_epi32(gather2<0x0D>(x0, y0, mid), gather2<0x60>(x1, y1, mid), 0xF0);
    out[2] = gather2<0xDB>(x1, y1, _mm256_setr_epi32(2, 3, 4, 4, 5, 6, 6, 7));
}

// smooth3Inner's rule on the sixteen 2x columns of eight source columns from x, in their
// order: a top row is q[2x], (q[2x] + q[2x+1]) / 2, (q[2x+1] + q[2x+2]) / 2, any other
// (q[2x] + d[2x]) / 2, (q[2x+1] + d[2x]) / 2, (q[2x+2] + d[2x+1]) / 2: the pixel 2x of one
// vector and the pixels 2x and 2x + 1 of another.
template <int size>
AVX2 void smooth3Group(const uint8_t *q, const uint8_t *d, int x, bool top, __m256i m, __m256i b,
                       __m256i out[3]) {
    __m256i first[2], pair[2];
    for (int h = 0; h < 2; h++) {
        const int i = 2 * x + 8 * h;
        const __m256i here = pixels8<size>(q, i), right = pixels8<size>(q, i + 1);
        if (top) {
            first[h] = here;
            pair[h] = average(here, right, m, b);
        } else {
            const __m256i below = pixels8<size>(d, i);
            first[h] = average(here, below, m, b);
            pair[h] = average(right, below, m, b);
        }
    }
    triples(first[0], first[1], pair[0], pair[1], out);
}

// Every column but the last, the last step overlapping the one before where the width asks;
// sixteen source columns a step for 2-byte pixels, so that whole vectors are stored.
template <int size>
AVX2 int smooth3Lanes(const uint8_t *q, const uint8_t *d, uint8_t *out, bool top, uint32_t mask,
                      uint32_t base, int width) {
    constexpr int step = size == 2 ? 16 : 8, groups = step / 8;
    const int end = width - 1; // the last column is the plain span's
    if (end < step) return 0;
    const __m256i m = _mm256_set1_epi32(int(mask)), b = _mm256_set1_epi32(int(base));
    for (int from = 0; from < end; from += step) {
        const int x = from + step <= end ? from : end - step; // the last step overlaps the one before
        __m256i v[3 * groups];
        for (int g = 0; g < groups; g++)
            smooth3Group<size>(q, d, x + 8 * g, top, m, b, v + 3 * g);
        storePixels<size>(out + 3 * size * x, v, 3 * groups);
    }
    return end;
}

// The 24 pixels a0 b0 c0 a1 b1 c1 … a7 b7 c7: pixel k is pixel k / 3 of a, b or c as k % 3
// says; the lanes marked in bLanes and cLanes of each vector come from b and c.
template <int bLanes, int cLanes> AVX2 __m256i abc(__m256i a, __m256i b, __m256i c, __m256i at) {
    return _mm256_blend_epi32(gather2<bLanes>(a, b, at), _mm256_permutevar8x32_epi32(c, at), cLanes);
}
AVX2 void abc(__m256i a, __m256i b, __m256i c, __m256i *out) {
    out[0] = abc<0x92, 0x24>(a, b, c, _mm256_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2));
    out[1] = abc<0x24, 0x49>(a, b, c, _mm256_setr_epi32(2, 3, 3, 3, 4, 4, 4, 5));
    out[2] = abc<0x49, 0x92>(a, b, c, _mm256_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7));
}

// (x && E != y's pixel) || (z && E != w's pixel), given E == y and E == w as notX, notZ.
AVX2 __m256i either(__m256i x, __m256i notX, __m256i z, __m256i notZ) {
    return _mm256_or_si256(_mm256_andnot_si256(notX, x), _mm256_andnot_si256(notZ, z));
}

// value where the mask is set, else E.
AVX2 __m256i where(__m256i mask, __m256i value, __m256i E) {
    return _mm256_blendv_epi8(E, value, mask);
}

// scale3xSpan's rule on eight columns from x: rows[j] are output row j's three vectors.
template <int size>
AVX2 void scale3xGroup(const uint8_t *above, const uint8_t *row, const uint8_t *below, int x,
                       __m256i rows[3][3]) {
    const __m256i B = pixels8<size>(above, x), D = pixels8<size>(row, x - 1), E = pixels8<size>(row, x);
    const __m256i F = pixels8<size>(row, x + 1), H = pixels8<size>(below, x);
    const __m256i shut = _mm256_or_si256(_mm256_cmpeq_epi32(B, H), _mm256_cmpeq_epi32(D, F));
    if (_mm256_movemask_epi8(shut) == -1) { // no edge in the whole vector: plain blocks
        abc(E, E, E, rows[0]);
        rows[1][0] = rows[2][0] = rows[0][0];
        rows[1][1] = rows[2][1] = rows[0][1];
        rows[1][2] = rows[2][2] = rows[0][2];
        return;
    }
    const __m256i A = pixels8<size>(above, x - 1), C = pixels8<size>(above, x + 1);
    const __m256i G = pixels8<size>(below, x - 1), I = pixels8<size>(below, x + 1);
    const __m256i db = _mm256_andnot_si256(shut, _mm256_cmpeq_epi32(D, B));
    const __m256i bf = _mm256_andnot_si256(shut, _mm256_cmpeq_epi32(B, F));
    const __m256i dh = _mm256_andnot_si256(shut, _mm256_cmpeq_epi32(D, H));
    const __m256i hf = _mm256_andnot_si256(shut, _mm256_cmpeq_epi32(H, F));
    const __m256i ec = _mm256_cmpeq_epi32(E, C), ea = _mm256_cmpeq_epi32(E, A);
    const __m256i eg = _mm256_cmpeq_epi32(E, G), ei = _mm256_cmpeq_epi32(E, I);
    abc(where(db, D, E), where(either(db, ec, bf, ea), B, E), where(bf, F, E), rows[0]);
    abc(where(either(db, eg, dh, ea), D, E), E, where(either(bf, ei, hf, ec), F, E), rows[1]);
    abc(where(dh, D, E), where(either(dh, ei, hf, eg), H, E), where(hf, F, E), rows[2]);
}

// From column 1 to the last but one, as scale2xLanes; sixteen columns a step for 2-byte
// pixels, so that whole vectors are stored.
template <int size>
AVX2 int scale3xLanes(const uint8_t *above, const uint8_t *row, const uint8_t *below, uint8_t *out0,
                      uint8_t *out1, uint8_t *out2, int width) {
    constexpr int step = size == 2 ? 16 : 8, groups = step / 8;
    const int end = width - 1; // the last column is the plain span's
    if (end - 1 < step) return 1;
    uint8_t *outs[3] = {out0, out1, out2};
    for (int from = 1; from < end; from += step) {
        const int x = from + step <= end ? from : end - step; // the last step overlaps the one before
        __m256i rows[groups][3][3];
        for (int g = 0; g < groups; g++)
            scale3xGroup<size>(above, row, below, x + 8 * g, rows[g]);
        for (int j = 0; j < 3; j++) {
            __m256i v[3 * groups];
            for (int g = 0; g < groups; g++)
                for (int k = 0; k < 3; k++)
                    v[3 * g + k] = rows[g][j][k];
            storePixels<size>(outs[j] + 3 * size * x, v, 3 * groups);
        }
    }
    return end;
}

} // namespace

void allowAvx2(bool allow) {
    avx2Allowed = allow;
}

int scale3xAvx2(int size, const uint8_t *above, const uint8_t *row, const uint8_t *below, uint8_t *out0,
                uint8_t *out1, uint8_t *out2, int width) {
    if (!haveAvx2()) return 1;
    if (size == 2) return scale3xLanes<2>(above, row, below, out0, out1, out2, width);
    if (size == 4) return scale3xLanes<4>(above, row, below, out0, out1, out2, width);
    return 1;
}

int smooth3Avx2(int size, const uint8_t *q, const uint8_t *d, uint8_t *out, bool top, uint32_t mask,
                uint32_t base, int width) {
    if (!haveAvx2()) return 0;
    if (size == 2) return smooth3Lanes<2>(q, d, out, top, mask, base, width);
    if (size == 4) return smooth3Lanes<4>(q, d, out, top, mask, base, width);
    return 0;
}

int smoothAvx2(const uint8_t *row, const uint8_t *next, uint8_t *even, uint8_t *odd, bool last, uint32_t mask,
               uint32_t base, int width) {
    return haveAvx2() ? smooth8(row, next, even, odd, last, mask, base, width) : 0;
}

int scale2xAvx2(int size, const uint8_t *above, const uint8_t *row, const uint8_t *below, uint8_t *top,
                uint8_t *bottom, int width) {
    if (!haveAvx2()) return 1;
    if (size == 2) return scale2xLanes<2>(above, row, below, top, bottom, width);
    if (size == 4) return scale2xLanes<4>(above, row, below, top, bottom, width);
    return 1;
}

} // namespace pixelrows

#else

namespace pixelrows {

void allowAvx2(bool) {}

int scale2xAvx2(int, const uint8_t *, const uint8_t *, const uint8_t *, uint8_t *, uint8_t *, int) {
    return 1;
}
int smoothAvx2(const uint8_t *, const uint8_t *, uint8_t *, uint8_t *, bool, uint32_t, uint32_t, int) {
    return 0;
}
int smooth3Avx2(int, const uint8_t *, const uint8_t *, uint8_t *, bool, uint32_t, uint32_t, int) {
    return 0;
}
int scale3xAvx2(int, const uint8_t *, const uint8_t *, const uint8_t *, uint8_t *, uint8_t *, uint8_t *,
                int) {
    return 1;
}

} // namespace pixelrows

#endif
