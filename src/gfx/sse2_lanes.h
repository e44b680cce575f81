#pragma once

// What the SSE2 kernels of the presentation share: unaligned loads and stores, and a lane
// select. Included only where __SSE2__ is defined.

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

} // namespace pixelrows
