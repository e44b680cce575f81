#include "gfx/scale.h"

#include "gfx/framedump.h"
#include "gfx/gfx_sdl.h"
#include "gfx/pixelrows.h"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

using namespace pixelrows;

int aa2 = 0;
int s2x = 0;
SDL_Surface *nativeDisplay = nullptr;

namespace {

constexpr int MAX_FACTOR = 4;

bool plainFilters = false;

// The desktop's size as SDL told it before the game's first video mode (0 when unknown),
// and whether the display follows it: the largest factor that fits, full screen at its size.
int desktopWidth = 0, desktopHeight = 0;
bool fitDesktop = false;

// The enlargement shown in fscreen and where its top left lies: centred, so that a display
// larger than the picture shows it in the middle on black.
int presentFactor = 2;
int originX = 0, originY = 0;

// What SDL's blit makes of back-buffer values in the display's format: every 16-bit
// value, or each byte of a 3-byte pixel on its own (their channels are whole bytes).
// Empty when the display has the back buffer's format.
std::vector<uint32_t> displayTable;

// How smoothing may average values already in the display's format (see fitDisplayAverage).
struct DisplayAverage {
    bool exact = false;
    uint32_t mask = 0, base = 0;
    bool inPlace = false; // channels keep their bits: a display value is the value | base
} displayAverage;

SDL_Surface *display() {
    return fscreen ? fscreen : nativeDisplay;
}

const uint8_t *sourceRow(int y) {
    return static_cast<const uint8_t *>(screen->pixels) + y * screen->pitch;
}
uint8_t *displayRow(int y) {
    return static_cast<uint8_t *>(display()->pixels) + y * display()->pitch;
}
// Row y of the enlarged picture.
template <typename Px> uint8_t *outRow(int y) {
    return displayRow(originY + y) + originX * Px::size;
}

// The largest factor up to MAX_FACTOR at which the picture fits w x h; 0 when none does.
int factorFitting(int w, int h) {
    return std::min({w / SCREEN_WIDTH, h / SCREEN_HEIGHT, MAX_FACTOR});
}

struct Same {
    uint32_t operator()(uint32_t v) const { return v; }
};
struct Table16 {
    const uint32_t *t = displayTable.data();
    uint32_t operator()(uint32_t v) const { return t[v]; }
};
struct Widen {
    uint32_t base = displayAverage.base;
    uint32_t operator()(uint32_t v) const { return v | base; }
};
struct Bytes24 {
    const uint32_t *t = displayTable.data();
    uint32_t operator()(uint32_t v) const {
        return t[v & 0xFF] | t[256 + (v >> 8 & 0xFF)] | t[512 + (v >> 16)];
    }
};

uint32_t readPixel(const SDL_Surface *s, int x, int y) {
    const uint8_t *row = static_cast<const uint8_t *>(s->pixels) + y * s->pitch;
    switch (s->format->BytesPerPixel) {
    case 2: return Pixel16::get(row, x);
    case 3: return Pixel24::get(row, x);
    default: return Pixel32::get(row, x);
    }
}

// Lets SDL convert every value the table needs, so the table is SDL's conversion exactly.
void buildDisplayTable(const SDL_PixelFormat *from, const SDL_PixelFormat *to) {
    const bool bytes = from->BytesPerPixel == 3;
    const int w = 256, h = bytes ? 3 : 256;
    SDL_Surface *src = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, from->BitsPerPixel, from->Rmask, from->Gmask,
                                            from->Bmask, from->Amask);
    SDL_Surface *dst = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, to->BitsPerPixel, to->Rmask, to->Gmask,
                                            to->Bmask, to->Amask);
    for (int y = 0; y < h; y++) {
        uint8_t *row = static_cast<uint8_t *>(src->pixels) + y * src->pitch;
        for (int x = 0; x < w; x++)
            bytes ? Pixel24::put(row, x, uint32_t(x) << (8 * y)) : Pixel16::put(row, x, uint32_t(y * w + x));
    }
    SDL_BlitSurface(src, nullptr, dst, nullptr);
    displayTable.resize(size_t(w * h));
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            displayTable[size_t(y * w + x)] = readPixel(dst, x, y);
    SDL_FreeSurface(dst);
    SDL_FreeSurface(src);
}

uint32_t displayValue(uint32_t v) {
    return displayTable.size() == 65536 ? Table16{}(v) : Bytes24{}(v);
}

// Fits displayAverage to the table: every channel's bits must land in the display value
// unchanged, each shifted as a whole, beside bits that never change (as SDL's conversion
// from 16 or 24 to 32 bits does), with room for each channel's carry.
void fitDisplayAverage(const SDL_PixelFormat *from) {
    struct Channel {
        uint32_t mask;
        int shift, to; // where its lowest bit is in the back buffer and in the display
    } channels[3] = {
        {from->Rmask, from->Rshift, 0}, {from->Gmask, from->Gshift, 0}, {from->Bmask, from->Bshift, 0}};
    const uint32_t base = displayValue(0);
    uint32_t mask = 0, taken = 0;
    for (Channel &c : channels) {
        const uint32_t top = c.mask >> c.shift, low = displayValue(1u << c.shift) ^ base;
        if (low == 0 || (low & (low - 1)) != 0) return;
        c.to = __builtin_ctz(low);
        if (uint64_t(top + 1) << c.to >> 32 != 0 || (top << c.to & (taken | base)) != 0) return;
        for (uint32_t x = 0; x <= top; x++)
            if ((displayValue(x << c.shift) ^ base) != x << c.to) return;
        taken |= top << c.to;
        mask |= (top & ~1u) << c.to;
    }
    // A channel's carry may land on a constant bit or on the cleared lowest bit of the next
    // channel, as in the back buffer's own format, since the sum is shifted back down.
    for (const Channel &c : channels)
        if (((c.mask >> c.shift) + 1) << c.to & mask) return;
    if (displayTable.size() == 65536) // 3-byte values are made of their bytes by construction
        for (uint32_t v = 0; v < 65536; v++) {
            uint32_t expected = base;
            for (const Channel &c : channels)
                expected |= (v & c.mask) >> c.shift << c.to;
            if (displayValue(v) != expected) return;
        }
    bool inPlace = true;
    for (const Channel &c : channels)
        inPlace = inPlace && c.to == c.shift;
    displayAverage = {true, mask, base, inPlace};
}

bool sameFormat(const SDL_PixelFormat *a, const SDL_PixelFormat *b) {
    return a->BytesPerPixel == b->BytesPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
           a->Bmask == b->Bmask;
}

template <typename Src, typename Dst, typename Map>
void convertRow(const uint8_t *in, uint8_t *out, Map map) {
    int x = 0;
    if constexpr (std::is_same_v<Map, Widen>)
        if (!plainFilters) x = widenInner(in, map.base, out, SCREEN_WIDTH);
    for (; x < SCREEN_WIDTH; x++)
        Dst::put(out, x, map(Src::get(in, x)));
}

// The back buffer's rows in the display's format: the rows themselves when the formats
// are the same, else each converted once into a ring of the three rows Scale2X reads.
template <typename Src, typename Dst, typename Map> class DisplayRows {
  public:
    const uint8_t *operator()(int y) {
        if constexpr (std::is_same_v<Map, Same>) {
            return sourceRow(y);
        } else {
            uint8_t *slot = ring[y % 3];
            if (held[y % 3] != y) {
                convertRow<Src, Dst>(sourceRow(y), slot, Map{});
                held[y % 3] = y;
            }
            return slot;
        }
    }

  private:
    alignas(16) uint8_t ring[3][SCREEN_WIDTH * 4];
    int held[3] = {-1, -1, -1};
};

// The rows of a 2x picture made from the source, two at a time on demand by
// make(y, even, odd) from source row y; the rows of two neighbouring source rows are kept,
// which is all a filter run over the 2x picture reads at once.
template <typename Make> class TwiceRows {
  public:
    explicit TwiceRows(Make maker) : make(maker) {}
    const uint8_t *operator()(int j) {
        const int y = j / 2, slot = y % 2;
        if (held[slot] != y) {
            make(y, ring[slot][0], ring[slot][1]);
            held[slot] = y;
        }
        return ring[slot][j % 2];
    }

  private:
    Make make;
    alignas(16) uint8_t ring[2][2][2 * SCREEN_WIDTH * 4];
    int held[2] = {-1, -1};
};

int below(int y, int height) {
    return y < height - 1 ? y + 1 : y;
}
int above(int y) {
    return y > 0 ? y - 1 : y;
}

template <typename Src, typename Dst, typename Map> void zoomWith(int factor) {
    const Map map;
    for (int y = 0; y < SCREEN_HEIGHT; y++) {
        const uint8_t *row = sourceRow(y);
        uint8_t *first = outRow<Dst>(factor * y);
        int done = 0; // columns the vectorised kernel did
        if (factor == 2) {
            uint8_t *second = outRow<Dst>(2 * y + 1);
            if (!plainFilters) {
                if constexpr (std::is_same_v<Map, Same>)
                    done = zoomInner(Dst::size, row, first, second, SCREEN_WIDTH);
                else if constexpr (std::is_same_v<Map, Table16> && Dst::size == 4)
                    done = zoomTableInner(row, map.t, first, second, SCREEN_WIDTH);
                else if constexpr (std::is_same_v<Map, Widen>)
                    done = zoomWidenInner(row, map.base, first, second, SCREEN_WIDTH);
            }
            zoomSpan<Src, Dst>(row, first, second, done, SCREEN_WIDTH, map);
            continue;
        }
        // Larger factors make the first output row and copy it to the others.
        if (!plainFilters) {
            if constexpr (std::is_same_v<Map, Same>)
                done = spreadInner(factor, Dst::size, row, first, SCREEN_WIDTH);
            else if constexpr (std::is_same_v<Map, Table16> && Dst::size == 4)
                done = spreadTableInner(factor, row, map.t, first, SCREEN_WIDTH);
            else if constexpr (std::is_same_v<Map, Widen>)
                done = spreadWidenInner(factor, row, map.base, first, SCREEN_WIDTH);
        }
        if (factor == 3)
            spreadSpan<3, Src, Dst>(row, first, done, SCREEN_WIDTH, map);
        else
            spreadSpan<4, Src, Dst>(row, first, done, SCREEN_WIDTH, map);
        for (int i = 1; i < factor; i++)
            std::memcpy(outRow<Dst>(factor * y + i), first, size_t(SCREEN_WIDTH * factor * Dst::size));
    }
}

// Scale2X of a row `width` pixels wide and its neighbours into two output rows.
template <typename Px>
void scale2xRow(const uint8_t *up, const uint8_t *row, const uint8_t *down, uint8_t *top, uint8_t *bottom,
                int width) {
    int done = 1;
    if (!plainFilters) done = scale2xAvx2(Px::size, up, row, down, top, bottom, width);
    if (!plainFilters && done == 1) done = scale2xInner(Px::size, up, row, down, top, bottom, width);
    scale2xSpan<Px>(up, row, down, top, bottom, width, 0, 1);
    scale2xSpan<Px>(up, row, down, top, bottom, width, done, width);
}

template <typename Src, typename Dst, typename Map> void scaleWith(int factor) {
    DisplayRows<Src, Dst, Map> rows;
    if (factor == 3) {
        for (int y = 0; y < SCREEN_HEIGHT; y++) {
            const uint8_t *up = rows(above(y)), *row = rows(y), *down = rows(below(y, SCREEN_HEIGHT));
            uint8_t *out0 = outRow<Dst>(3 * y), *out1 = outRow<Dst>(3 * y + 1),
                    *out2 = outRow<Dst>(3 * y + 2);
            int done = 1;
            if (!plainFilters) done = scale3xAvx2(Dst::size, up, row, down, out0, out1, out2, SCREEN_WIDTH);
            if (!plainFilters && done == 1)
                done = scale3xInner(Dst::size, up, row, down, out0, out1, out2, SCREEN_WIDTH);
            scale3xSpan<Dst>(up, row, down, out0, out1, out2, SCREEN_WIDTH, 0, 1);
            scale3xSpan<Dst>(up, row, down, out0, out1, out2, SCREEN_WIDTH, done, SCREEN_WIDTH);
        }
        return;
    }
    // The Scale2X rows of source row y.
    auto twice = [&](int y, uint8_t *even, uint8_t *odd) {
        scale2xRow<Dst>(rows(above(y)), rows(y), rows(below(y, SCREEN_HEIGHT)), even, odd, SCREEN_WIDTH);
    };
    if (factor == 2) {
        for (int y = 0; y < SCREEN_HEIGHT; y++)
            twice(y, outRow<Dst>(2 * y), outRow<Dst>(2 * y + 1));
        return;
    }
    // 4: Scale2X of the Scale2X picture, whose edges are its own.
    TwiceRows wide(twice);
    constexpr int height = 2 * SCREEN_HEIGHT;
    for (int j = 0; j < height; j++) {
        const uint8_t *up = wide(above(j)), *row = wide(j), *down = wide(below(j, height));
        scale2xRow<Dst>(up, row, down, outRow<Dst>(2 * j), outRow<Dst>(2 * j + 1), 2 * SCREEN_WIDTH);
    }
}

// Every bit but the lowest of each colour channel, so that halving two masked values
// and adding them never carries from one channel into the next.
uint32_t channelMask(const SDL_PixelFormat *format, int bytes) {
    const uint32_t all = bytes == 2 ? 0xFFFFu : 0xFFFFFFu;
    return all & ~(1u << format->Rshift | 1u << format->Gshift | 1u << format->Bshift);
}

// How smoothing averages the rows it reads, in their own format: a and b give
// ((a & mask) + (b & mask)) / 2 | base. vector: the kernels may write the output (it is
// in the rows' format, or the same values).
struct Averaging {
    uint32_t mask, base;
    bool vector;
};

// Whether the kernels can average in a format of `size` bytes a pixel.
bool averagesInVectors(int size, uint32_t mask, uint32_t base) {
    return !plainFilters && (size == 4 || (size == 2 && !(mask & 1) && base == 0));
}

// A row and the next one, `width` pixels, smoothed into two output rows: the pixel, its
// average with the right neighbour, with the one below, and of those two neighbours. The
// last column keeps its pixels; in the last row (next is the row itself) the odd output row
// repeats the even one.
template <typename In, typename Out, typename Map>
void smoothRow(const uint8_t *in, const uint8_t *next, uint8_t *even, uint8_t *odd, bool last, int width,
               Averaging avg, Map map) {
    const int lastX = width - 1;
    int done =
        avg.vector && In::size == 4 ? smoothAvx2(in, next, even, odd, last, avg.mask, avg.base, width) : 0;
    if (avg.vector && done == 0)
        done = smoothInner(In::size, in, next, even, odd, last, avg.mask, avg.base, width);
    smoothSpan<In, Out>(in, next, even, odd, last, avg.mask, done, lastX, map);
    const uint32_t p = map(In::get(in, lastX)), d = map(In::get(next, lastX));
    Out::put(even, 2 * lastX, p);
    Out::put(even, 2 * lastX + 1, p);
    if (last) {
        std::memcpy(odd, even, size_t(2 * width * Out::size));
    } else {
        Out::put(odd, 2 * lastX, d);
        Out::put(odd, 2 * lastX + 1, d);
    }
}

// One 3x row of smoothing from two rows q and d of its 2x picture (In values): the 4x row
// that smoothing q again gives, without the third of each four pixels (see smoothWith). A
// top row is the even 4x row, from q alone; any other the odd one, q averaged with d below.
template <typename In, typename Out, typename Map>
void smooth3Row(const uint8_t *q, const uint8_t *d, uint8_t *out, bool top, Averaging avg, Map map) {
    auto mean = [&](uint32_t a, uint32_t b) { return map(((a & avg.mask) + (b & avg.mask)) >> 1); };
    constexpr int lastX = SCREEN_WIDTH - 1;
    int x = avg.vector ? smooth3Avx2(In::size, q, d, out, top, avg.mask, avg.base, SCREEN_WIDTH) : 0;
    if (avg.vector && x == 0) x = smooth3Inner(In::size, q, d, out, top, avg.mask, avg.base, SCREEN_WIDTH);
    for (; x <= lastX; x++) {
        const uint32_t even = In::get(q, 2 * x), odd = In::get(q, 2 * x + 1);
        if (top) {
            Out::put(out, 3 * x, map(even));
            Out::put(out, 3 * x + 1, mean(even, odd));
            Out::put(out, 3 * x + 2, x < lastX ? mean(odd, In::get(q, 2 * x + 2)) : map(odd));
        } else {
            const uint32_t below = In::get(d, 2 * x), belowOdd = In::get(d, 2 * x + 1);
            Out::put(out, 3 * x, mean(even, below));
            Out::put(out, 3 * x + 1, mean(odd, below));
            Out::put(out, 3 * x + 2, x < lastX ? mean(In::get(q, 2 * x + 2), belowOdd) : map(belowOdd));
        }
    }
}

// Smoothing of rows(y) in format In into the display. By 2 it is the filter itself; by 4
// the filter applied to its own 2x picture (kept in format In), so that each in-between
// pixel lies a quarter, a half or three quarters of the way; by 3 the 4x picture without the
// third column and row of each 4x4 block, which puts the in-between pixels at a quarter and
// three quarters, the nearest to a third and two thirds that averaging can give.
template <typename In, typename Dst, typename Rows, typename Map>
void smoothWith(int factor, Rows &rows, Averaging avg, Map map) {
    constexpr int lastY = SCREEN_HEIGHT - 1;
    if (factor == 2) {
        for (int y = 0; y <= lastY; y++)
            smoothRow<In, Dst>(rows(y), rows(below(y, SCREEN_HEIGHT)), outRow<Dst>(2 * y),
                               outRow<Dst>(2 * y + 1), y == lastY, SCREEN_WIDTH, avg, map);
        return;
    }
    const Averaging inner{avg.mask, avg.base, averagesInVectors(In::size, avg.mask, avg.base)};
    TwiceRows twice([&](int y, uint8_t *even, uint8_t *odd) {
        smoothRow<In, In>(rows(y), rows(below(y, SCREEN_HEIGHT)), even, odd, y == lastY, SCREEN_WIDTH, inner,
                          Widen{avg.base});
    });
    constexpr int width = 2 * SCREEN_WIDTH, lastJ = 2 * SCREEN_HEIGHT - 1;
    if (factor == 4) {
        for (int j = 0; j <= lastJ; j++)
            smoothRow<In, Dst>(twice(j), twice(below(j, lastJ + 1)), outRow<Dst>(2 * j),
                               outRow<Dst>(2 * j + 1), j == lastJ, width, avg, map);
        return;
    }
    for (int y = 0; y <= lastY; y++) {
        const int j = 2 * y;
        smooth3Row<In, Dst>(twice(j), nullptr, outRow<Dst>(3 * y), true, avg, map);
        smooth3Row<In, Dst>(twice(j), twice(j + 1), outRow<Dst>(3 * y + 1), false, avg, map);
        const bool lastRow = j + 1 == lastJ; // its odd 4x row is its even one
        smooth3Row<In, Dst>(twice(j + 1), lastRow ? nullptr : twice(j + 2), outRow<Dst>(3 * y + 2), lastRow,
                            avg, map);
    }
}

// Smoothing averages in the back buffer's format and only then takes each output pixel
// to the display's format. Where the vectorised kernels run, they average in the format of
// the rows they read: the back buffer's own 16-bit rows (the lowest bit of the masked
// values is clear), or rows converted to a 32-bit display when displayAverage fits it.
template <typename Src, typename Dst, typename Map> void antiAliasWith(int factor) {
    const uint32_t mask = channelMask(screen->format, Src::size);
    auto source = [](int y) { return sourceRow(y); };
    if constexpr (std::is_same_v<Map, Same>) {
        smoothWith<Src, Dst>(factor, source, {mask, 0, averagesInVectors(Src::size, mask, 0)}, Same{});
    } else {
        if constexpr (Dst::size == 4) {
            if (!plainFilters && displayAverage.exact) {
                DisplayRows<Src, Dst, Map> rows;
                smoothWith<Pixel32, Dst>(factor, rows, {displayAverage.mask, displayAverage.base, true},
                                         Widen{});
                return;
            }
        }
        smoothWith<Src, Dst>(factor, source, {mask, 0, false}, Map{});
    }
}

template <typename Src, typename Dst, typename Map> void convertFrameWith() {
    for (int y = 0; y < SCREEN_HEIGHT; y++)
        convertRow<Src, Dst>(sourceRow(y), displayRow(y), Map{});
}

// A 3-byte back buffer shown on a display of its own format: each row is widened to 4-byte
// pixels once, enlarged by the 4-byte kernels into a pair of work rows, and narrowed back
// into the display. The plain 3-byte spans stay the reference (and the path with the
// vectorised kernels off).
class Packed24 {
  public:
    // Row y of the back buffer as 4-byte pixels (a ring of the three rows Scale2X reads).
    const uint8_t *wide(int y) {
        uint8_t *slot = ring[y % 3];
        if (held[y % 3] != y) {
            const uint8_t *in = sourceRow(y);
            int x = widenInner(in, 0, slot, SCREEN_WIDTH);
            for (; x < SCREEN_WIDTH; x++)
                Pixel32::put(slot, x, Pixel24::get(in, x));
            held[y % 3] = y;
        }
        return slot;
    }
    uint8_t *top() { return work[0]; }
    uint8_t *bottom() { return work[1]; }
    // The work rows into display rows.
    static void narrow(const uint8_t *in, uint8_t *out) {
        int x = narrowInner(in, out, 2 * SCREEN_WIDTH);
        for (; x < 2 * SCREEN_WIDTH; x++)
            Pixel24::put(out, x, Pixel32::get(in, x));
    }

  private:
    alignas(16) uint8_t ring[3][SCREEN_WIDTH * 4];
    alignas(16) uint8_t work[2][2 * SCREEN_WIDTH * 4];
    int held[3] = {-1, -1, -1};
};

void zoomPacked24() {
    Packed24 rows;
    for (int y = 0; y < SCREEN_HEIGHT; y++) {
        const uint8_t *row = rows.wide(y);
        const int done = zoomInner(4, row, rows.top(), rows.bottom(), SCREEN_WIDTH);
        zoomSpan<Pixel32, Pixel32>(row, rows.top(), rows.bottom(), done, SCREEN_WIDTH, Same{});
        uint8_t *top = outRow<Pixel24>(2 * y);
        Packed24::narrow(rows.top(), top);
        std::memcpy(outRow<Pixel24>(2 * y + 1), top, size_t(2 * SCREEN_WIDTH * Pixel24::size));
    }
}

void scale2xPacked24() {
    Packed24 rows;
    for (int y = 0; y < SCREEN_HEIGHT; y++) {
        const uint8_t *above = rows.wide(y > 0 ? y - 1 : y), *row = rows.wide(y);
        const uint8_t *below = rows.wide(y < SCREEN_HEIGHT - 1 ? y + 1 : y);
        scale2xRow<Pixel32>(above, row, below, rows.top(), rows.bottom(), SCREEN_WIDTH);
        Packed24::narrow(rows.top(), outRow<Pixel24>(2 * y));
        Packed24::narrow(rows.bottom(), outRow<Pixel24>(2 * y + 1));
    }
}

void antiAliasPacked24() {
    Packed24 rows;
    const Averaging avg{channelMask(screen->format, 3), 0, true};
    const int lastY = SCREEN_HEIGHT - 1;
    for (int y = 0; y <= lastY; y++) {
        const bool last = y == lastY; // the last row averages only along itself
        smoothRow<Pixel32, Pixel32>(rows.wide(y), rows.wide(last ? y : y + 1), rows.top(), rows.bottom(),
                                    last, SCREEN_WIDTH, avg, Same{});
        Packed24::narrow(rows.top(), outRow<Pixel24>(2 * y));
        Packed24::narrow(rows.bottom(), outRow<Pixel24>(2 * y + 1));
    }
}

// The 3-byte paths above serve a 3-byte back buffer on a display of the same format.
bool packed24() {
    return !plainFilters && screen->format->BytesPerPixel != 2 && displayTable.empty();
}

void runPacked24(void (*job)()) {
    originX = (display()->w - 2 * SCREEN_WIDTH) / 2;
    originY = (display()->h - 2 * SCREEN_HEIGHT) / 2;
    if (originX < 0 || originY < 0) return;
    SDL_LockSurface(screen);
    SDL_LockSurface(display());
    job();
    SDL_UnlockSurface(display());
    SDL_UnlockSurface(screen);
}

// Runs one frame-wide job for the pixel sizes of screen and its display, on the locked
// surfaces, with the picture enlarged by factor (1: the 1x conversion) centred in the
// display; nothing when the display is smaller than the picture. A display of the back
// buffer's own format takes the values as they are.
template <template <typename, typename, typename> class Job> void runLocked(int factor) {
    SDL_Surface *out = display();
    originX = (out->w - SCREEN_WIDTH * factor) / 2;
    originY = (out->h - SCREEN_HEIGHT * factor) / 2;
    if (originX < 0 || originY < 0) return;
    SDL_LockSurface(screen);
    SDL_LockSurface(out);
    const int from = screen->format->BytesPerPixel == 2 ? 2 : 3;
    const int to = displayTable.empty() ? from : out->format->BytesPerPixel;
    if (from == 2 && to == 2)
        Job<Pixel16, Pixel16, Same>::run(factor);
    else if (from == 2 && to == 4)
        Job<Pixel16, Pixel32, Table16>::run(factor);
    else if (from == 2)
        Job<Pixel16, Pixel24, Table16>::run(factor);
    else if (to == 4 && displayAverage.inPlace)
        Job<Pixel24, Pixel32, Widen>::run(factor);
    else if (to == 4)
        Job<Pixel24, Pixel32, Bytes24>::run(factor);
    else
        Job<Pixel24, Pixel24, Same>::run(factor);
    SDL_UnlockSurface(out);
    SDL_UnlockSurface(screen);
}

template <typename S, typename D, typename M> struct Zoom {
    static void run(int factor) { zoomWith<S, D, M>(factor); }
};
template <typename S, typename D, typename M> struct Scale {
    static void run(int factor) { scaleWith<S, D, M>(factor); }
};
template <typename S, typename D, typename M> struct AntiAlias {
    static void run(int factor) { antiAliasWith<S, D, M>(factor); }
};
template <typename S, typename D, typename M> struct Convert {
    static void run(int) { convertFrameWith<S, D, M>(); }
};

// Black around a picture smaller than its display, in every buffer of a flipped display.
void clearBorders() {
    if (!fscreen ||
        (fscreen->w == SCREEN_WIDTH * presentFactor && fscreen->h == SCREEN_HEIGHT * presentFactor))
        return;
    const Uint32 black = SDL_MapRGB(fscreen->format, 0, 0, 0);
    SDL_FillRect(fscreen, nullptr, black);
    if (fscreen == SDL_GetVideoSurface() && (fscreen->flags & SDL_DOUBLEBUF)) {
        SDL_Flip(fscreen);
        SDL_FillRect(fscreen, nullptr, black);
    }
}

} // namespace

void displaySize(int factor, bool fullscreen, int &w, int &h) {
    if (factor == 0 && fullscreen && desktopWidth > 0) {
        w = desktopWidth;
        h = desktopHeight;
        return;
    }
    if (factor == 0) factor = desktopWidth > 0 ? std::max(factorFitting(desktopWidth, desktopHeight), 1) : 2;
    w = SCREEN_WIDTH * factor;
    h = SCREEN_HEIGHT * factor;
}

bool fitsDesktop() {
    return fitDesktop;
}

bool openVideo(int factor, bool fullscreen, int bits) {
    // Read before the first video mode, after which SDL reports the display's own size.
    if (const SDL_VideoInfo *info = SDL_GetVideoInfo(); info && desktopWidth == 0) {
        desktopWidth = info->current_w;
        desktopHeight = info->current_h;
    }
    setenv("SDL_VIDEO_CENTERED", "center", 0); // unless the player placed the window otherwise
    int w, h;
    displaySize(factor, fullscreen, w, h);
    const bool zoomed = w > SCREEN_WIDTH || h > SCREEN_HEIGHT;
    fitDesktop = factor == 0 && zoomed;
    const Uint32 flags =
        (fullscreen ? SDL_FULLSCREEN : 0) | (zoomed ? SDL_DOUBLEBUF | SDL_HWSURFACE : SDL_DOUBLEBUF);
    // SDL names the depth it would really open; a wider one means a conversion in every
    // SDL_Flip, so the display is opened in its own format and the game converts instead.
    const int own = SDL_VideoModeOK(w, h, bits, flags);
    const bool convert = own > bits;
    SDL_Surface *shown = SDL_SetVideoMode(w, h, convert ? own : bits, flags);
    if (!shown) return false;
    SDL_Surface *back = shown;
    if (convert) // masks as SDL would choose them for a back buffer of its own
        back = SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_WIDTH, SCREEN_HEIGHT, bits, 0, 0, 0, 0);
    else if (zoomed)
        back = SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_WIDTH, SCREEN_HEIGHT, shown->format->BitsPerPixel,
                                    shown->format->Rmask, shown->format->Gmask, shown->format->Bmask,
                                    shown->format->Amask);
    if (!back) return false;
    fscreen = zoomed ? shown : nullptr;
    nativeDisplay = !zoomed && convert ? shown : nullptr;
    screen = back;
    gfxInit();
    return true;
}

void gfxInit() {
    displayTable.clear();
    displayAverage = {};
    if (display() && !sameFormat(screen->format, display()->format)) {
        buildDisplayTable(screen->format, display()->format);
        fitDisplayAverage(screen->format);
    }
    presentFactor = fscreen ? std::max(factorFitting(fscreen->w, fscreen->h), 2) : 1;
    clearBorders();
}

void gfxShutdown() {
    std::vector<uint32_t>().swap(displayTable);
    displayAverage = {};
}

void gfxPlainFilters(bool plain) {
    plainFilters = plain;
}

int enlargement() {
    return presentFactor;
}

void convertScreen() {
    runLocked<Convert>(1);
}
// A packed 3-byte display doubles through its own paths; larger factors take the plain ones.
void zoomBy(int factor) {
    packed24() && factor == 2 ? runPacked24(zoomPacked24) : runLocked<Zoom>(factor);
}
void scaleBy(int factor) {
    packed24() && factor == 2 ? runPacked24(scale2xPacked24) : runLocked<Scale>(factor);
}
void antiAliasBy(int factor) {
    packed24() && factor == 2 ? runPacked24(antiAliasPacked24) : runLocked<AntiAlias>(factor);
}

void flipScreen() {
    if (fscreen) {
        if (aa2)
            antiAliasBy(presentFactor);
        else if (s2x)
            scaleBy(presentFactor);
        else
            zoomBy(presentFactor);
        SDL_Flip(fscreen);
    } else if (nativeDisplay) {
        convertScreen();
        SDL_Flip(nativeDisplay);
    } else {
        SDL_Flip(screen);
    }
    dumpFrame(screen, fscreen);
}
