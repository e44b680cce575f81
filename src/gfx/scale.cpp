#include "gfx/scale.h"

#include "gfx/framedump.h"
#include "gfx/gfx_sdl.h"

#include <SDL.h>
#include <cstring>

int aa2 = 0;
int s2x = 0;
uint32_t *aabuf = nullptr;

namespace {

constexpr int AABUF_WORDS = SCREEN_WIDTH * SCREEN_HEIGHT * 2;
constexpr int ZOOMED_HEIGHT = SCREEN_HEIGHT * 2;

struct Pixel16 {
    static constexpr int size = 2;
    static uint32_t get(const Uint8 *p) {
        Uint16 v;
        std::memcpy(&v, p, 2);
        return v;
    }
    static void put(Uint8 *p, uint32_t v) {
        const Uint16 w = Uint16(v);
        std::memcpy(p, &w, 2);
    }
};

// Three bytes in memory order, read as a little-endian 24-bit number.
struct Pixel24 {
    static constexpr int size = 3;
    static uint32_t get(const Uint8 *p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16; }
    static void put(Uint8 *p, uint32_t v) {
        p[0] = Uint8(v);
        p[1] = Uint8(v >> 8);
        p[2] = Uint8(v >> 16);
    }
};

const Uint8 *sourceRow(int y) { return static_cast<const Uint8 *>(screen->pixels) + y * screen->pitch; }
Uint8 *outputRow(int y) { return static_cast<Uint8 *>(fscreen->pixels) + y * fscreen->pitch; }

template <typename Px> void zoomWith() {
    for (int y = 0; y < SCREEN_HEIGHT; y++) {
        const Uint8 *in = sourceRow(y);
        Uint8 *out = outputRow(2 * y);
        for (int x = 0; x < SCREEN_WIDTH; x++) {
            const uint32_t p = Px::get(in + x * Px::size);
            Px::put(out + 2 * x * Px::size, p);
            Px::put(out + (2 * x + 1) * Px::size, p);
        }
        std::memcpy(outputRow(2 * y + 1), out, size_t(2 * SCREEN_WIDTH * Px::size));
    }
}

template <typename Px> void scale2xWith() {
    for (int y = 0; y < SCREEN_HEIGHT; y++) {
        const Uint8 *above = sourceRow(y > 0 ? y - 1 : y);
        const Uint8 *row = sourceRow(y);
        const Uint8 *below = sourceRow(y < SCREEN_HEIGHT - 1 ? y + 1 : y);
        Uint8 *top = outputRow(2 * y);
        Uint8 *bottom = outputRow(2 * y + 1);
        for (int x = 0; x < SCREEN_WIDTH; x++) {
            const int left = (x > 0 ? x - 1 : x) * Px::size;
            const int right = (x < SCREEN_WIDTH - 1 ? x + 1 : x) * Px::size;
            const uint32_t E = Px::get(row + x * Px::size);
            const uint32_t B = Px::get(above + x * Px::size);
            const uint32_t H = Px::get(below + x * Px::size);
            const uint32_t D = Px::get(row + left);
            const uint32_t F = Px::get(row + right);
            uint32_t e0 = E, e1 = E, e2 = E, e3 = E;
            if (B != H && D != F) {
                if (D == B) e0 = D;
                if (B == F) e1 = F;
                if (D == H) e2 = D;
                if (H == F) e3 = F;
            }
            Px::put(top + 2 * x * Px::size, e0);
            Px::put(top + (2 * x + 1) * Px::size, e1);
            Px::put(bottom + 2 * x * Px::size, e2);
            Px::put(bottom + (2 * x + 1) * Px::size, e3);
        }
    }
}

// Every bit but the lowest of each colour channel, so that halving two masked values
// and adding them never carries from one channel into the next.
uint32_t channelMask(const SDL_PixelFormat *format, int bytes) {
    const uint32_t all = bytes == 2 ? 0xFFFFu : 0xFFFFFFu;
    return all & ~(1u << format->Rshift | 1u << format->Gshift | 1u << format->Bshift);
}

template <typename Px> void antiAliasWith() {
    const uint32_t mask = channelMask(screen->format, Px::size);
    for (int y = 0; y < SCREEN_HEIGHT; y++) {
        const Uint8 *in = sourceRow(y);
        uint32_t *cell = aabuf + y * SCREEN_WIDTH * 2;
        for (int x = 0; x < SCREEN_WIDTH; x++) {
            const uint32_t p = Px::get(in + x * Px::size);
            cell[2 * x] = p;
            cell[2 * x + 1] = p & mask;
        }
    }
    auto value = [](int x, int y) { return aabuf[(y * SCREEN_WIDTH + x) * 2]; };
    auto masked = [](int x, int y) { return aabuf[(y * SCREEN_WIDTH + x) * 2 + 1]; };

    const int top = (fscreen->h - ZOOMED_HEIGHT) / 2;
    const int lastX = SCREEN_WIDTH - 1, lastY = SCREEN_HEIGHT - 1;
    for (int y = 0; y < lastY; y++) {
        Uint8 *even = outputRow(top + 2 * y);
        Uint8 *odd = outputRow(top + 2 * y + 1);
        for (int x = 0; x < lastX; x++) {
            const uint32_t p = masked(x, y), r = masked(x + 1, y), d = masked(x, y + 1);
            Px::put(even + 2 * x * Px::size, value(x, y));
            Px::put(even + (2 * x + 1) * Px::size, (p + r) >> 1);
            Px::put(odd + 2 * x * Px::size, (p + d) >> 1);
            Px::put(odd + (2 * x + 1) * Px::size, (r + d) >> 1);
        }
        Px::put(even + 2 * lastX * Px::size, value(lastX, y));
        Px::put(even + (2 * lastX + 1) * Px::size, value(lastX, y));
        Px::put(odd + 2 * lastX * Px::size, value(lastX, y + 1));
        Px::put(odd + (2 * lastX + 1) * Px::size, value(lastX, y + 1));
    }
    Uint8 *last = outputRow(top + 2 * lastY);
    for (int x = 0; x < lastX; x++) {
        Px::put(last + 2 * x * Px::size, value(x, lastY));
        Px::put(last + (2 * x + 1) * Px::size, (masked(x, lastY) + masked(x + 1, lastY)) >> 1);
    }
    Px::put(last + 2 * lastX * Px::size, value(lastX, lastY));
    Px::put(last + (2 * lastX + 1) * Px::size, value(lastX, lastY));
    std::memcpy(outputRow(top + 2 * lastY + 1), last, size_t(2 * SCREEN_WIDTH * Px::size));
}

// Runs one filter on the locked surfaces at the back buffer's pixel size.
template <template <typename> class Filter> void runLocked() {
    SDL_LockSurface(screen);
    SDL_LockSurface(fscreen);
    if (screen->format->BytesPerPixel == 2)
        Filter<Pixel16>::run();
    else
        Filter<Pixel24>::run();
    SDL_UnlockSurface(fscreen);
    SDL_UnlockSurface(screen);
}

template <typename Px> struct Zoom {
    static void run() { zoomWith<Px>(); }
};
template <typename Px> struct Scale {
    static void run() { scale2xWith<Px>(); }
};
template <typename Px> struct AntiAlias {
    static void run() { antiAliasWith<Px>(); }
};

} // namespace

void gfxInit() {
    if (aa2 && !aabuf) aabuf = new uint32_t[AABUF_WORDS];
}

void gfxShutdown() {
    delete[] aabuf;
    aabuf = nullptr;
}

void zoom2() { runLocked<Zoom>(); }
void Scale2X() { runLocked<Scale>(); }
void antiAlias2() { runLocked<AntiAlias>(); }

void flipScreen() {
    if (!fscreen) {
        SDL_Flip(screen);
    } else {
        if (aa2)
            antiAlias2();
        else if (s2x)
            Scale2X();
        else
            zoom2();
        SDL_Flip(fscreen);
    }
    dumpFrame(screen, fscreen);
}
