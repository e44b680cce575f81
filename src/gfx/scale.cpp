#include "gfx/scale.h"

#include "gfx/framedump.h"
#include "gfx/gfx_sdl.h"
#include "gfx/pixelrows.h"

#include <SDL.h>
#include <cstring>
#include <type_traits>
#include <vector>

using namespace pixelrows;

int aa2 = 0;
int s2x = 0;
SDL_Surface *nativeDisplay = nullptr;

namespace {

constexpr int ZOOMED_WIDTH = SCREEN_WIDTH * 2;
constexpr int ZOOMED_HEIGHT = SCREEN_HEIGHT * 2;

bool plainFilters = false;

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

template <typename Src, typename Dst, typename Map> void zoomWith() {
    const Map map;
    for (int y = 0; y < SCREEN_HEIGHT; y++) {
        const uint8_t *row = sourceRow(y);
        uint8_t *top = displayRow(2 * y), *bottom = displayRow(2 * y + 1);
        int done = 0; // columns the vectorised kernel did
        if (!plainFilters) {
            if constexpr (std::is_same_v<Map, Same>)
                done = zoomInner(Dst::size, row, top, bottom, SCREEN_WIDTH);
            else if constexpr (std::is_same_v<Map, Table16> && Dst::size == 4)
                done = zoomTableInner(row, map.t, top, bottom, SCREEN_WIDTH);
            else if constexpr (std::is_same_v<Map, Widen>)
                done = zoomWidenInner(row, map.base, top, bottom, SCREEN_WIDTH);
        }
        zoomSpan<Src, Dst>(row, top, bottom, done, SCREEN_WIDTH, map);
    }
}

template <typename Src, typename Dst, typename Map> void scale2xWith() {
    DisplayRows<Src, Dst, Map> rows;
    for (int y = 0; y < SCREEN_HEIGHT; y++) {
        const uint8_t *above = rows(y > 0 ? y - 1 : y), *row = rows(y);
        const uint8_t *below = rows(y < SCREEN_HEIGHT - 1 ? y + 1 : y);
        uint8_t *top = displayRow(2 * y), *bottom = displayRow(2 * y + 1);
        const int done =
            plainFilters ? 1 : scale2xInner(Dst::size, above, row, below, top, bottom, SCREEN_WIDTH);
        scale2xSpan<Dst>(above, row, below, top, bottom, SCREEN_WIDTH, 0, 1);
        scale2xSpan<Dst>(above, row, below, top, bottom, SCREEN_WIDTH, done, SCREEN_WIDTH);
    }
}

// Every bit but the lowest of each colour channel, so that halving two masked values
// and adding them never carries from one channel into the next.
uint32_t channelMask(const SDL_PixelFormat *format, int bytes) {
    const uint32_t all = bytes == 2 ? 0xFFFFu : 0xFFFFFFu;
    return all & ~(1u << format->Rshift | 1u << format->Gshift | 1u << format->Bshift);
}

// Smoothing averages in the back buffer's format and only then takes each output pixel
// to the display's format. Where the vectorised kernels run, they average in the format of
// the rows they read: the back buffer's own 16-bit rows (the lowest bit of the masked
// values is clear), or rows converted to a 32-bit display when displayAverage fits it.
template <typename Src, typename Dst, typename Map> void antiAliasWith() {
    const Map map;
    const uint32_t mask = channelMask(screen->format, Src::size);
    DisplayRows<Src, Dst, Map> rows;
    const int top = (display()->h - ZOOMED_HEIGHT) / 2;
    const int lastX = SCREEN_WIDTH - 1, lastY = SCREEN_HEIGHT - 1;
    for (int y = 0; y <= lastY; y++) {
        const bool last = y == lastY; // the last row averages only along itself
        const uint8_t *in = sourceRow(y), *next = sourceRow(last ? y : y + 1);
        uint8_t *even = displayRow(top + 2 * y), *odd = displayRow(top + 2 * y + 1);
        int done = 0; // columns the vectorised kernel did
        if (!plainFilters) {
            if constexpr (std::is_same_v<Map, Same>) {
                if (!(mask & 1))
                    done = smoothInner(Src::size, in, next, even, odd, last, mask, 0, SCREEN_WIDTH);
            } else if constexpr (Dst::size == 4) {
                if (displayAverage.exact)
                    done = smoothInner(4, rows(y), rows(last ? y : y + 1), even, odd, last,
                                       displayAverage.mask, displayAverage.base, SCREEN_WIDTH);
            }
        }
        smoothSpan<Src, Dst>(in, next, even, odd, last, mask, done, lastX, map);
        const uint32_t p = map(Src::get(in, lastX)), d = map(Src::get(next, lastX));
        Dst::put(even, 2 * lastX, p);
        Dst::put(even, 2 * lastX + 1, p);
        if (last) {
            std::memcpy(odd, even, size_t(ZOOMED_WIDTH * Dst::size));
        } else {
            Dst::put(odd, 2 * lastX, d);
            Dst::put(odd, 2 * lastX + 1, d);
        }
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
        int x = narrowInner(in, out, ZOOMED_WIDTH);
        for (; x < ZOOMED_WIDTH; x++)
            Pixel24::put(out, x, Pixel32::get(in, x));
    }

  private:
    alignas(16) uint8_t ring[3][SCREEN_WIDTH * 4];
    alignas(16) uint8_t work[2][ZOOMED_WIDTH * 4];
    int held[3] = {-1, -1, -1};
};

void zoomPacked24() {
    Packed24 rows;
    for (int y = 0; y < SCREEN_HEIGHT; y++) {
        const uint8_t *row = rows.wide(y);
        const int done = zoomInner(4, row, rows.top(), rows.bottom(), SCREEN_WIDTH);
        zoomSpan<Pixel32, Pixel32>(row, rows.top(), rows.bottom(), done, SCREEN_WIDTH, Same{});
        uint8_t *top = displayRow(2 * y);
        Packed24::narrow(rows.top(), top);
        std::memcpy(displayRow(2 * y + 1), top, size_t(display()->pitch));
    }
}

void scale2xPacked24() {
    Packed24 rows;
    for (int y = 0; y < SCREEN_HEIGHT; y++) {
        const uint8_t *above = rows.wide(y > 0 ? y - 1 : y), *row = rows.wide(y);
        const uint8_t *below = rows.wide(y < SCREEN_HEIGHT - 1 ? y + 1 : y);
        const int done = scale2xInner(4, above, row, below, rows.top(), rows.bottom(), SCREEN_WIDTH);
        scale2xSpan<Pixel32>(above, row, below, rows.top(), rows.bottom(), SCREEN_WIDTH, 0, 1);
        scale2xSpan<Pixel32>(above, row, below, rows.top(), rows.bottom(), SCREEN_WIDTH, done, SCREEN_WIDTH);
        Packed24::narrow(rows.top(), displayRow(2 * y));
        Packed24::narrow(rows.bottom(), displayRow(2 * y + 1));
    }
}

void antiAliasPacked24() {
    Packed24 rows;
    const uint32_t mask = channelMask(screen->format, 3);
    const int first = (display()->h - ZOOMED_HEIGHT) / 2;
    const int lastX = SCREEN_WIDTH - 1, lastY = SCREEN_HEIGHT - 1;
    uint8_t *even = rows.top(), *odd = rows.bottom();
    for (int y = 0; y <= lastY; y++) {
        const bool last = y == lastY; // the last row averages only along itself
        const uint8_t *in = rows.wide(y), *next = rows.wide(last ? y : y + 1);
        const int done = smoothInner(4, in, next, even, odd, last, mask, 0, SCREEN_WIDTH);
        smoothSpan<Pixel32, Pixel32>(in, next, even, odd, last, mask, done, lastX, Same{});
        const uint32_t p = Pixel32::get(in, lastX), d = Pixel32::get(next, lastX);
        Pixel32::put(even, 2 * lastX, p);
        Pixel32::put(even, 2 * lastX + 1, p);
        Pixel32::put(odd, 2 * lastX, d);
        Pixel32::put(odd, 2 * lastX + 1, d);
        Packed24::narrow(even, displayRow(first + 2 * y));
        Packed24::narrow(last ? even : odd, displayRow(first + 2 * y + 1));
    }
}

// The 3-byte paths above serve a 3-byte back buffer on a display of the same format.
bool packed24() {
    return !plainFilters && screen->format->BytesPerPixel != 2 && displayTable.empty();
}

void runPacked24(void (*job)()) {
    SDL_LockSurface(screen);
    SDL_LockSurface(display());
    job();
    SDL_UnlockSurface(display());
    SDL_UnlockSurface(screen);
}

// Runs one frame-wide job for the pixel sizes of screen and its display, on the locked
// surfaces. A display of the back buffer's own format takes the values as they are.
template <template <typename, typename, typename> class Job> void runLocked() {
    SDL_Surface *out = display();
    SDL_LockSurface(screen);
    SDL_LockSurface(out);
    const int from = screen->format->BytesPerPixel == 2 ? 2 : 3;
    const int to = displayTable.empty() ? from : out->format->BytesPerPixel;
    if (from == 2 && to == 2)
        Job<Pixel16, Pixel16, Same>::run();
    else if (from == 2 && to == 4)
        Job<Pixel16, Pixel32, Table16>::run();
    else if (from == 2)
        Job<Pixel16, Pixel24, Table16>::run();
    else if (to == 4 && displayAverage.inPlace)
        Job<Pixel24, Pixel32, Widen>::run();
    else if (to == 4)
        Job<Pixel24, Pixel32, Bytes24>::run();
    else
        Job<Pixel24, Pixel24, Same>::run();
    SDL_UnlockSurface(out);
    SDL_UnlockSurface(screen);
}

template <typename S, typename D, typename M> struct Zoom {
    static void run() { zoomWith<S, D, M>(); }
};
template <typename S, typename D, typename M> struct Scale {
    static void run() { scale2xWith<S, D, M>(); }
};
template <typename S, typename D, typename M> struct AntiAlias {
    static void run() { antiAliasWith<S, D, M>(); }
};
template <typename S, typename D, typename M> struct Convert {
    static void run() { convertFrameWith<S, D, M>(); }
};

} // namespace

bool openVideo(bool zoomed, int bits, uint32_t flags) {
    const int w = zoomed ? ZOOMED_WIDTH : SCREEN_WIDTH, h = zoomed ? ZOOMED_HEIGHT : SCREEN_HEIGHT;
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
}

void gfxShutdown() {
    std::vector<uint32_t>().swap(displayTable);
    displayAverage = {};
}

void gfxPlainFilters(bool plain) {
    plainFilters = plain;
}

void convertScreen() {
    runLocked<Convert>();
}
void zoom2() {
    packed24() ? runPacked24(zoomPacked24) : runLocked<Zoom>();
}
void Scale2X() {
    packed24() ? runPacked24(scale2xPacked24) : runLocked<Scale>();
}
void antiAlias2() {
    packed24() ? runPacked24(antiAliasPacked24) : runLocked<AntiAlias>();
}

void flipScreen() {
    if (fscreen) {
        if (aa2)
            antiAlias2();
        else if (s2x)
            Scale2X();
        else
            zoom2();
        SDL_Flip(fscreen);
    } else if (nativeDisplay) {
        convertScreen();
        SDL_Flip(nativeDisplay);
    } else {
        SDL_Flip(screen);
    }
    dumpFrame(screen, fscreen);
}
