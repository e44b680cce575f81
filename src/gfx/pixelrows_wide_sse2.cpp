// The vectorised kernels of the 3x and 4x enlargements, beside those of 2x; builds without
// SSE2 leave every column to the plain spans.
#include "gfx/pixelrows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pixelrows {

#if defined(__SSE2__)

namespace {

__m128i load(const uint8_t *p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
}
void store(uint8_t *p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i *>(p), v);
}

// Four 32-bit pixels, each `factor` times side by side, at out.
template <int F> void spread32(__m128i p, uint8_t *out) {
    if constexpr (F == 4) {
        store(out, _mm_shuffle_epi32(p, _MM_SHUFFLE(0, 0, 0, 0)));
        store(out + 16, _mm_shuffle_epi32(p, _MM_SHUFFLE(1, 1, 1, 1)));
        store(out + 32, _mm_shuffle_epi32(p, _MM_SHUFFLE(2, 2, 2, 2)));
        store(out + 48, _mm_shuffle_epi32(p, _MM_SHUFFLE(3, 3, 3, 3)));
    } else {
        store(out, _mm_shuffle_epi32(p, _MM_SHUFFLE(1, 0, 0, 0)));
        store(out + 16, _mm_shuffle_epi32(p, _MM_SHUFFLE(2, 2, 1, 1)));
        store(out + 32, _mm_shuffle_epi32(p, _MM_SHUFFLE(3, 3, 3, 2)));
    }
}

// Eight 16-bit pixels, each `factor` times side by side, at out. For 3 the pixels go
// through 32-bit lanes and are packed back (sign-extended first, so the saturating pack
// keeps every value).
template <int F> void spread16(__m128i p, uint8_t *out) {
    const __m128i lo = _mm_unpacklo_epi16(p, p), hi = _mm_unpackhi_epi16(p, p);
    if constexpr (F == 4) {
        store(out, _mm_unpacklo_epi32(lo, lo));
        store(out + 16, _mm_unpackhi_epi32(lo, lo));
        store(out + 32, _mm_unpacklo_epi32(hi, hi));
        store(out + 48, _mm_unpackhi_epi32(hi, hi));
    } else {
        const __m128i a = _mm_srai_epi32(lo, 16), b = _mm_srai_epi32(hi, 16); // pixels 0-3, 4-7 as ints
        const __m128i a0 = _mm_shuffle_epi32(a, _MM_SHUFFLE(1, 0, 0, 0));
        const __m128i a1 = _mm_shuffle_epi32(a, _MM_SHUFFLE(2, 2, 1, 1));
        const __m128i a2 = _mm_shuffle_epi32(a, _MM_SHUFFLE(3, 3, 3, 2));
        const __m128i b0 = _mm_shuffle_epi32(b, _MM_SHUFFLE(1, 0, 0, 0));
        const __m128i b1 = _mm_shuffle_epi32(b, _MM_SHUFFLE(2, 2, 1, 1));
        const __m128i b2 = _mm_shuffle_epi32(b, _MM_SHUFFLE(3, 3, 3, 2));
        store(out, _mm_packs_epi32(a0, a1));
        store(out + 16, _mm_packs_epi32(a2, b0));
        store(out + 32, _mm_packs_epi32(b1, b2));
    }
}

template <int F> int spreadLanes(int size, const uint8_t *row, uint8_t *out, int width) {
    int x = 0;
    if (size == 2)
        for (; x + 8 <= width; x += 8)
            spread16<F>(load(row + 2 * x), out + 2 * F * x);
    else if (size == 4)
        for (; x + 4 <= width; x += 4)
            spread32<F>(load(row + 4 * x), out + 4 * F * x);
    return x;
}

template <int F> int spreadTable(const uint8_t *row, const uint32_t *table, uint8_t *out, int width) {
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const uint8_t *in = row + 2 * x;
        const __m128i p = _mm_set_epi32(int(table[in[6] | in[7] << 8]), int(table[in[4] | in[5] << 8]),
                                        int(table[in[2] | in[3] << 8]), int(table[in[0] | in[1] << 8]));
        spread32<F>(p, out + 4 * F * x);
    }
    return x;
}

// Through the 2x kernels' widening, a few pixels at a time.
template <int F> int spreadWiden(const uint8_t *row, uint32_t base, uint8_t *out, int width) {
    constexpr int n = 16;
    alignas(16) uint8_t wide[4 * n];
    int x = 0;
    for (; x + n <= width; x += n) {
        widenInner(row + 3 * x, base, wide, n);
        spreadLanes<F>(4, wide, out + 4 * F * x, n);
    }
    return x;
}

} // namespace

int spreadInner(int factor, int size, const uint8_t *row, uint8_t *out, int width) {
    if (factor == 3) return spreadLanes<3>(size, row, out, width);
    if (factor == 4) return spreadLanes<4>(size, row, out, width);
    return 0;
}

int spreadTableInner(int factor, const uint8_t *row, const uint32_t *table, uint8_t *out, int width) {
    if (factor == 3) return spreadTable<3>(row, table, out, width);
    if (factor == 4) return spreadTable<4>(row, table, out, width);
    return 0;
}

int spreadWidenInner(int factor, const uint8_t *row, uint32_t base, uint8_t *out, int width) {
    if (factor == 3) return spreadWiden<3>(row, base, out, width);
    if (factor == 4) return spreadWiden<4>(row, base, out, width);
    return 0;
}

int scale3xInner(int, const uint8_t *, const uint8_t *, const uint8_t *, uint8_t *, uint8_t *, uint8_t *,
                 int) {
    return 1;
}

#else

int spreadInner(int, int, const uint8_t *, uint8_t *, int) {
    return 0;
}
int spreadTableInner(int, const uint8_t *, const uint32_t *, uint8_t *, int) {
    return 0;
}
int spreadWidenInner(int, const uint8_t *, uint32_t, uint8_t *, int) {
    return 0;
}
int scale3xInner(int, const uint8_t *, const uint8_t *, const uint8_t *, uint8_t *, uint8_t *, uint8_t *,
                 int) {
    return 1;
}

#endif

} // namespace pixelrows
