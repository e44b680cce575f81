#pragma once

// What the SSE2 kernels of the presentation share: unaligned loads and stores, lane select,
// pick and interleave. Included only where __SSE2__ is defined.

#include <cstdint>
#include <emmintrin.h>

namespace pixelrows {

inline __m128i load(const uint8_t *p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
}
inline void store(uint8_t *p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i *>(p), v);
}
// Lanes of a where mask is set, of b elsewhere.
inline __m128i select(__m128i mask, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

// Two lanes of a, then two of b, as _mm_shuffle_ps picks them.
template <int lanes> inline __m128i pick(__m128i a, __m128i b) {
    return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), lanes));
}

// Three vectors of four 32-bit pixels a, b, c as the twelve pixels a0 b0 c0 a1 b1 c1 ...
inline void interleave3(__m128i a, __m128i b, __m128i c, __m128i out[3]) {
    const __m128i a1 = _mm_srli_si128(a, 4), b1 = _mm_srli_si128(b, 4), c1 = _mm_srli_si128(c, 4);
    out[0] = pick<_MM_SHUFFLE(1, 0, 1, 0)>(_mm_unpacklo_epi32(a, b), _mm_unpacklo_epi32(c, a1));
    out[1] = pick<_MM_SHUFFLE(1, 0, 1, 0)>(_mm_unpacklo_epi32(b1, c1), _mm_unpackhi_epi32(a, b));
    out[2] = pick<_MM_SHUFFLE(3, 2, 1, 0)>(_mm_unpackhi_epi32(c, a1), _mm_unpackhi_epi32(b, c));
}

} // namespace pixelrows
