// The vectorised kernels of the 3x and 4x enlargements, beside those of 2x; builds without
// SSE2 leave every column to the plain spans.
#include "gfx/pixelrows.h"

#if defined(__SSE2__)
#include "gfx/sse2_lanes.h"
#endif

namespace pixelrows {

#if defined(__SSE2__)

namespace {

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

// 32-bit lanes holding 16-bit values packed into 16-bit lanes, a's first (sign-extended
// first, so that the saturating pack keeps every value).
__m128i pack16(__m128i a, __m128i b) {
    auto extend = [](__m128i v) { return _mm_srai_epi32(_mm_slli_epi32(v, 16), 16); };
    return _mm_packs_epi32(extend(a), extend(b));
}

// The Scale3X rule of scale3xSpan on four 32-bit pixels E and their neighbours: the three
// output rows, each three vectors of 32-bit pixels.
struct Neighbours {
    __m128i A, B, C, D, E, F, G, H, I;
};
void scale3x32(const Neighbours &n, __m128i rows[3][3]) {
    const __m128i ones = _mm_cmpeq_epi32(n.E, n.E);
    auto eq = [](__m128i a, __m128i b) { return _mm_cmpeq_epi32(a, b); };
    const __m128i open = _mm_andnot_si128(_mm_or_si128(eq(n.B, n.H), eq(n.D, n.F)), ones);
    const __m128i db = _mm_and_si128(open, eq(n.D, n.B)), bf = _mm_and_si128(open, eq(n.B, n.F));
    const __m128i dh = _mm_and_si128(open, eq(n.D, n.H)), hf = _mm_and_si128(open, eq(n.H, n.F));
    const __m128i ec = eq(n.E, n.C), ea = eq(n.E, n.A), eg = eq(n.E, n.G), ei = eq(n.E, n.I);
    // (x && E != y) is andnot(E == y, x).
    auto either = [](__m128i x, __m128i notX, __m128i y, __m128i notY) {
        return _mm_or_si128(_mm_andnot_si128(notX, x), _mm_andnot_si128(notY, y));
    };
    interleave3(select(db, n.D, n.E), select(either(db, ec, bf, ea), n.B, n.E), select(bf, n.F, n.E),
                rows[0]);
    interleave3(select(either(db, eg, dh, ea), n.D, n.E), n.E, select(either(bf, ei, hf, ec), n.F, n.E),
                rows[1]);
    interleave3(select(dh, n.D, n.E), select(either(dh, ei, hf, eg), n.H, n.E), select(hf, n.F, n.E),
                rows[2]);
}

Neighbours neighbours32(const uint8_t *above, const uint8_t *row, const uint8_t *below, int at) {
    return {load(above + at - 4), load(above + at), load(above + at + 4),
            load(row + at - 4),   load(row + at),   load(row + at + 4),
            load(below + at - 4), load(below + at), load(below + at + 4)};
}

// Whether no pixel of the vector at `at` meets an edge: B equals H or D equals F in
// every lane, so every output pixel is E.
template <int size> bool shut(const uint8_t *above, const uint8_t *row, const uint8_t *below, int at) {
    auto eq = [](__m128i a, __m128i b) { return size == 2 ? _mm_cmpeq_epi16(a, b) : _mm_cmpeq_epi32(a, b); };
    const __m128i s = _mm_or_si128(eq(load(above + at), load(below + at)),
                                   eq(load(row + at - size), load(row + at + size)));
    return _mm_movemask_epi8(s) == 0xFFFF;
}

// Columns 1 … in whole vectors, while the right neighbours of a vector lie inside the row.
int scale3xLanes32(const uint8_t *above, const uint8_t *row, const uint8_t *below, uint8_t *out0,
                   uint8_t *out1, uint8_t *out2, int width) {
    uint8_t *outs[3] = {out0, out1, out2};
    int x = 1;
    for (; x + 4 <= width - 1; x += 4) {
        const int at = 4 * x;
        if (shut<4>(above, row, below, at)) {
            for (uint8_t *out : outs)
                spread32<3>(load(row + at), out + 3 * at);
            continue;
        }
        __m128i rows[3][3];
        scale3x32(neighbours32(above, row, below, at), rows);
        for (int j = 0; j < 3; j++)
            for (int i = 0; i < 3; i++)
                store(outs[j] + 3 * at + 16 * i, rows[j][i]);
    }
    return x;
}

// 16-bit pixels through the 32-bit rule, eight at a time: each vector's low and high four
// pixels widened, and the results packed back.
int scale3xLanes16(const uint8_t *above, const uint8_t *row, const uint8_t *below, uint8_t *out0,
                   uint8_t *out1, uint8_t *out2, int width) {
    uint8_t *outs[3] = {out0, out1, out2};
    const __m128i zero = _mm_setzero_si128();
    auto half = [zero](const uint8_t *p, bool high) {
        const __m128i v = load(p);
        return high ? _mm_unpackhi_epi16(v, zero) : _mm_unpacklo_epi16(v, zero);
    };
    int x = 1;
    for (; x + 8 <= width - 1; x += 8) {
        const int at = 2 * x;
        if (shut<2>(above, row, below, at)) {
            for (uint8_t *out : outs)
                spread16<3>(load(row + at), out + 3 * at);
            continue;
        }
        __m128i rows[2][3][3];
        for (int h = 0; h < 2; h++) {
            const Neighbours n{half(above + at - 2, h), half(above + at, h), half(above + at + 2, h),
                               half(row + at - 2, h),   half(row + at, h),   half(row + at + 2, h),
                               half(below + at - 2, h), half(below + at, h), half(below + at + 2, h)};
            scale3x32(n, rows[h]);
        }
        for (int j = 0; j < 3; j++) {
            store(outs[j] + 3 * at, pack16(rows[0][j][0], rows[0][j][1]));
            store(outs[j] + 3 * at + 16, pack16(rows[0][j][2], rows[1][j][0]));
            store(outs[j] + 3 * at + 32, pack16(rows[1][j][1], rows[1][j][2]));
        }
    }
    return x;
}

// The smoothing average of 32-bit lanes: ((a & mask) + (b & mask)) / 2 | base.
struct Average32 {
    __m128i mask, base;
    __m128i operator()(__m128i a, __m128i b) const {
        const __m128i sum = _mm_add_epi32(_mm_and_si128(a, mask), _mm_and_si128(b, mask));
        return _mm_or_si128(_mm_srli_epi32(sum, 1), base);
    }
};

// The twelve 3x pixels of four source columns, from the 2x rows q and d read as 32-bit
// lanes from 2x column i on (q(i) gives columns i … i + 3): for a column, its 2x pixels
// e and o and the next e', the top row is e, (e+o)/2, (o+e')/2 and the others average
// with the row below: (e+de)/2, (o+de)/2, (e'+do)/2.
template <typename At> void smooth3x4(At q, At d, int i, bool top, const Average32 &avg, __m128i out[3]) {
    const __m128i a = q(i), b = q(i + 4), next = pick<_MM_SHUFFLE(2, 0, 2, 0)>(q(i + 2), q(i + 6));
    const __m128i even = pick<_MM_SHUFFLE(2, 0, 2, 0)>(a, b), odd = pick<_MM_SHUFFLE(3, 1, 3, 1)>(a, b);
    if (top) {
        interleave3(even, avg(even, odd), avg(odd, next), out);
        return;
    }
    const __m128i da = d(i), db = d(i + 4);
    const __m128i below = pick<_MM_SHUFFLE(2, 0, 2, 0)>(da, db),
                  belowOdd = pick<_MM_SHUFFLE(3, 1, 3, 1)>(da, db);
    interleave3(avg(even, below), avg(odd, below), avg(next, belowOdd), out);
}

} // namespace

int smooth3Inner(int size, const uint8_t *q, const uint8_t *d, uint8_t *out, bool top, uint32_t mask,
                 uint32_t base, int width) {
    const Average32 avg{_mm_set1_epi32(int(mask)), _mm_set1_epi32(int(base))};
    int x = 0;
    if (size == 4) {
        auto at = [](const uint8_t *row) { return [row](int i) { return load(row + 4 * i); }; };
        for (; x + 4 <= width - 1; x += 4) {
            __m128i v[3];
            smooth3x4(at(q), at(top ? q : d), 2 * x, top, avg, v);
            for (int k = 0; k < 3; k++)
                store(out + 12 * x + 16 * k, v[k]);
        }
    } else if (size == 2) { // 32-bit lanes holding 16-bit values, packed back as in scale3xLanes16
        const __m128i zero = _mm_setzero_si128();
        auto at = [zero](const uint8_t *row) {
            return [row, zero](int i) { return _mm_unpacklo_epi16(load(row + 2 * i), zero); };
        };
        for (; x + 8 <= width - 1; x += 8) {
            __m128i v[6];
            smooth3x4(at(q), at(top ? q : d), 2 * x, top, avg, v);
            smooth3x4(at(q), at(top ? q : d), 2 * x + 8, top, avg, v + 3);
            for (int k = 0; k < 3; k++)
                store(out + 6 * x + 16 * k, pack16(v[2 * k], v[2 * k + 1]));
        }
    }
    return x;
}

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

int scale3xInner(int size, const uint8_t *above, const uint8_t *row, const uint8_t *below, uint8_t *out0,
                 uint8_t *out1, uint8_t *out2, int width) {
    if (size == 2) return scale3xLanes16(above, row, below, out0, out1, out2, width);
    if (size == 4) return scale3xLanes32(above, row, below, out0, out1, out2, width);
    return 1;
}

#else

int smooth3Inner(int, const uint8_t *, const uint8_t *, uint8_t *, bool, uint32_t, uint32_t, int) {
    return 0;
}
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
