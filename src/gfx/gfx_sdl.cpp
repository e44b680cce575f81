#include "gfx/gfx_sdl.h"

#include "app/debug.h"
#include "data/le32.h"
#include "data/winzda.h"
#include "gfx/pixelrows.h"
#include "world/map.h"

#include <SDL.h>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>

SDL_Surface *screen = nullptr;
SDL_Surface *fscreen = nullptr;

uint32_t BLACK = 0;
uint32_t RED = 0;
uint32_t DRED = 0;
uint32_t BLUE = 0;
uint32_t DBLUE = 0;

SDL_Surface *logo = nullptr;
SDL_Surface *background = nullptr;
SDL_Surface *blocks[NUM_BLOCKS] = {};
SDL_Surface *wblocks[NUM_WBLOCKS] = {};

namespace {

constexpr int BLOCK_SIZE = 16;
constexpr int SHEET_COLUMNS = 20;
constexpr int WATER_ROW = 8; // the sheet row of tiles 160 and 161
constexpr int WATER_STRIP_Y = WATER_ROW * BLOCK_SIZE;
constexpr int WATER_PHASES = 15;
// What darken makes of the play field is what SDL's blend with black at half alpha made
// of it. For 2-byte pixels each channel is halved and rounded down: the pixels shifted
// down by one under a mask of every channel bit but the lowest, repeated over the two
// pixels of a word so that no bit crosses into the next channel or pixel. For wider
// pixels, whose channels are whole bytes, classic SDL rounds each byte's half up; SDL2
// (under sdl12-compat) takes d - d * 128 / 255, which is the same but for 255, which it
// makes 127, not 128. darkenFullByteFix is 1 in each byte when the SDL in use does that.
uint32_t darkenMask;
uint32_t darkenFullByteFix;
constexpr uint32_t BYTES_LOW_BIT = 0x01010101u;
constexpr uint32_t BYTES_TOP_BIT = 0x80808080u;
constexpr uint32_t BYTES_BUT_TOP_BIT = 0x7F7F7F7Fu;

// 0x80 in each byte of w that is 0xFF, 0 in the others (no carry crosses a byte).
uint32_t fullBytes(uint32_t w) {
    const uint32_t inverted = ~w;
    return ~(((inverted & BYTES_BUT_TOP_BIT) + BYTES_BUT_TOP_BIT) | inverted) & BYTES_TOP_BIT;
}

// Halves the play field's rows in 32-bit words (a row is a whole number of them at any
// depth). Where SDL's rows are word-aligned, as its allocations and pitches are, the
// compiler is told so: a handheld without unaligned loads then moves whole words instead
// of bytes, and no call is made for them.
template <bool Aligned, bool Wide> void darkenRows() {
    // Locals: the pixel stores could change the globals for all the compiler knows.
    const int bytes = SCREEN_WIDTH * screen->format->BytesPerPixel, pitch = screen->pitch;
    const uint32_t mask = darkenMask, fix = darkenFullByteFix;
    uint8_t *row = static_cast<uint8_t *>(screen->pixels);
    for (int y = 0; y < PLAYFIELD_HEIGHT; y++, row += pitch) {
        uint8_t *p = Aligned ? std::assume_aligned<4>(row) : row;
        for (uint8_t *const end = p + bytes; p != end; p += 4) {
            uint32_t w;
            std::memcpy(&w, p, 4);
            if (Wide) {
                const uint32_t halvedUp = (w >> 1 & BYTES_BUT_TOP_BIT) + (w & BYTES_LOW_BIT);
                w = fix ? halvedUp - (fullBytes(w) >> 7 & fix) : halvedUp;
            } else {
                w = (w & mask) >> 1;
            }
            std::memcpy(p, &w, 4);
        }
    }
}

// What the SDL in use makes of a white pixel of the format f under black at half alpha:
// whether its channels became 127.
bool blendTakesFullBytesDown(const SDL_PixelFormat *f) {
    SDL_Surface *pixel =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, 0);
    SDL_Surface *shade =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, 0);
    if (!pixel || !shade) error("Unable to create surface", SDL_GetError());
    SDL_FillRect(pixel, nullptr, SDL_MapRGB(pixel->format, 255, 255, 255));
    SDL_FillRect(shade, nullptr, SDL_MapRGB(shade->format, 0, 0, 0));
    SDL_SetAlpha(shade, SDL_SRCALPHA, 128);
    SDL_BlitSurface(shade, nullptr, pixel, nullptr);
    // Each channel byte now holds 0x80 or 0x7F, in whatever byte order.
    SDL_LockSurface(pixel);
    const bool down = std::memchr(pixel->pixels, 0x7F, pixel->format->BytesPerPixel) != nullptr;
    SDL_UnlockSurface(pixel);
    SDL_FreeSurface(shade);
    SDL_FreeSurface(pixel);
    return down;
}

// Keeps a decoder's raw input for inspection when it cannot be read as a picture.
void saveUndecodable(const unsigned char *data, int size) {
    if (FILE *out = std::fopen("fuu.xxx", "wb")) {
        std::fwrite(data, 1, size_t(size), out);
        std::fclose(out);
    }
}

void copyArea(SDL_Surface *src, int x, int y, int w, int h, SDL_Surface *dst, int dx, int dy) {
    SDL_Rect from{Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
    SDL_Rect to{Sint16(dx), Sint16(dy), 0, 0};
    SDL_BlitSurface(src, &from, dst, &to);
}

// Tiles and sprites are blitted many times a frame: SDL's run-length encoding of a keyed
// surface skips its transparent runs instead of testing every pixel.
void encodeRuns(SDL_Surface *tile) {
    if (tile->flags & SDL_SRCCOLORKEY)
        SDL_SetColorKey(tile, SDL_SRCCOLORKEY | SDL_RLEACCEL, tile->format->colorkey);
}

SDL_Surface *blankTile() {
    SDL_Surface *tile = createSurface(BLOCK_SIZE, BLOCK_SIZE);
    fillRect(tile, 0, 0, BLOCK_SIZE, BLOCK_SIZE, BLACK);
    return tile;
}

ImageRuns tileRuns[NUM_BLOCKS + NUM_WBLOCKS];

uint32_t load32(const uint8_t *p) {
    uint32_t w;
    std::memcpy(&w, std::assume_aligned<4>(p), 4);
    return w;
}
void store32(uint8_t *p, uint32_t w) {
    std::memcpy(std::assume_aligned<4>(p), &w, 4);
}
void copy16(uint8_t *to, const uint8_t *from) {
    std::memcpy(std::assume_aligned<2>(to), std::assume_aligned<2>(from), 2);
}

// Copies n 2-byte pixels; in 32-bit words where both ends share their alignment. Our own
// loop: a memcpy call would cost the handheld more than the few pixels of a run.
[[gnu::always_inline, gnu::optimize("no-tree-loop-distribute-patterns")]] inline void
copyPixels16(uint8_t *to, const uint8_t *from, int n) {
    if (((reinterpret_cast<uintptr_t>(to) ^ reinterpret_cast<uintptr_t>(from)) & 3) == 0) {
        if (reinterpret_cast<uintptr_t>(to) & 2) {
            copy16(to, from);
            to += 2, from += 2, n--;
        }
        for (; n >= 2; n -= 2, to += 4, from += 4)
            store32(to, load32(from));
    }
    for (; n > 0; n--, to += 2, from += 2)
        copy16(to, from);
}

// A whole tile row, the common case (opaque tiles are all whole rows), from a word-aligned
// tile row. To a word-aligned place it moves in multiple-word loads and stores; to one
// between words each word stored is made of two pixels of neighbouring source words.
void copyTileRow16(uint8_t *to, const uint8_t *from) {
    constexpr int words = BLOCK_SIZE / 2;
    if ((reinterpret_cast<uintptr_t>(to) & 3) == 0) {
        std::memcpy(std::assume_aligned<4>(to), std::assume_aligned<4>(from), BLOCK_SIZE * 2);
        return;
    }
    uint32_t in[words], out[words - 1];
    std::memcpy(in, std::assume_aligned<4>(from), sizeof in);
    for (int i = 0; i < words - 1; i++) {
        if constexpr (std::endian::native == std::endian::little)
            out[i] = in[i] >> 16 | in[i + 1] << 16;
        else
            out[i] = in[i] << 16 | in[i + 1] >> 16;
    }
    copy16(to, from); // the first and the last pixel as they are
    std::memcpy(std::assume_aligned<4>(to + 2), out, sizeof out);
    copy16(to + 2 * BLOCK_SIZE - 2, from + 2 * BLOCK_SIZE - 2);
}

void blitRuns(const ImageRuns &runs, const SDL_Surface *image, int x, int y, SDL_Surface *dst) {
    // Locals, not the surfaces' fields: the pixel stores could change those for all the
    // compiler knows, and it would read them again for every row.
    const SDL_Rect clip = dst->clip_rect;
    const int top = std::max(0, clip.y - y), bottom = std::min<int>(runs.h, clip.y + clip.h - y);
    const int left = clip.x - x, right = clip.x + clip.w - x; // the image's columns inside
    const bool whole = left <= 0 && right >= BLOCK_SIZE;
    const int fromPitch = image->pitch, toPitch = dst->pitch;
    const uint8_t *from = static_cast<const uint8_t *>(image->pixels) + top * fromPitch;
    uint8_t *to = static_cast<uint8_t *>(dst->pixels) + (y + top) * toPitch + 2 * x;
    for (int r = top; r < bottom; r++, from += fromPitch, to += toPitch) {
        const int count = runs.count[r];
        if (whole && count == 1 && runs.length[r][0] == BLOCK_SIZE) {
            copyTileRow16(to, from);
            continue;
        }
        for (int i = 0; i < count; i++) {
            const int a = std::max<int>(runs.start[r][i], left);
            const int b = std::min<int>(runs.start[r][i] + runs.length[r][i], right);
            if (a < b) copyPixels16(to + 2 * a, from + 2 * a, b - a);
        }
    }
}

} // namespace

void gfxInitColors() {
    const SDL_PixelFormat *format = screen->format;
    BLACK = SDL_MapRGB(format, 0, 0, 0);
    RED = SDL_MapRGB(format, 255, 0, 0);
    DRED = SDL_MapRGB(format, 128, 0, 0);
    BLUE = SDL_MapRGB(format, 0, 0, 255);
    DBLUE = SDL_MapRGB(format, 0, 0, 128);
}

void gfxPrepareBlackScreen() {
    const SDL_PixelFormat *f = screen->format;
    const uint32_t keep =
        (f->Rmask | f->Gmask | f->Bmask) & ~(1u << f->Rshift | 1u << f->Gshift | 1u << f->Bshift);
    darkenMask = uint32_t(keep) * 0x00010001u;
    darkenFullByteFix = f->BytesPerPixel != 2 && blendTakesFullBytesDown(f) ? BYTES_LOW_BIT : 0;
}

SDL_Surface *createSurface(int w, int h) {
    const SDL_PixelFormat *format = screen->format;
    return SDL_CreateRGBSurface(SDL_SRCCOLORKEY | SDL_HWSURFACE, w, h, format->BitsPerPixel, format->Rmask,
                                format->Gmask, format->Bmask, format->Amask);
}

SDL_Surface *loadGFX(const char *name, int useKey, int r, int g, int b) {
    int size = 0;
    unsigned char *data = loadZDAFile(ZDA_GFX, name, "bmp", &size);
    if (!data) error("Error loading gfx file", name);

    SDL_Surface *decoded = decodePicture(data, size);
    if (!decoded) {
        saveUndecodable(data, size);
        error("Unable to load bitmap", SDL_GetError());
    }

    Uint32 flags = SDL_HWSURFACE;
    if (useKey) {
        setColorKey(decoded, r, g, b);
        flags |= SDL_SRCCOLORKEY;
    } else {
        SDL_SetColorKey(decoded, 0, 0);
    }
    SDL_Surface *converted = SDL_ConvertSurface(decoded, screen->format, flags);

    SDL_FreeSurface(decoded);
    std::free(data);
    if (!converted) error("Unable to load bitmap", SDL_GetError());
    return converted;
}

SDL_Surface *decodePicture(const unsigned char *data, int size) {
    // The decoder makes the surface from the header before it reads a pixel: look first.
    if (size < 30 || data[0] != 'B' || data[1] != 'M') {
        SDL_SetError("not a BMP picture");
        return nullptr;
    }
    const bool core = readLE32(data + 14) == 12; // the oldest header keeps 16-bit sizes
    const int64_t w = core ? int16_t(data[18] | data[19] << 8) : int32_t(readLE32(data + 18));
    const int64_t h = core ? int16_t(data[20] | data[21] << 8) : int32_t(readLE32(data + 22));
    if (w < 1 || w > MAX_PICTURE_SIDE || h == 0 || h < -MAX_PICTURE_SIDE || h > MAX_PICTURE_SIDE) {
        SDL_SetError("picture size %dx%d unusable", int(w), int(h));
        return nullptr;
    }
    // The decoder takes any depth and makes a surface of it that no blit can read.
    const int bits = core ? data[24] | data[25] << 8 : data[28] | data[29] << 8;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        SDL_SetError("picture with %d bits a pixel unusable", bits);
        return nullptr;
    }
    SDL_RWops *reader = SDL_RWFromConstMem(data, size);
    SDL_Surface *decoded = SDL_LoadBMP_RW(reader, 0);
    SDL_FreeRW(reader);
    if (decoded && (decoded->w < 1 || decoded->h < 1 || !decoded->pixels)) {
        SDL_FreeSurface(decoded);
        SDL_SetError("picture without pixels");
        return nullptr;
    }
    return decoded;
}

void setColorKey(SDL_Surface *surface, int r, int g, int b) {
    const SDL_PixelFormat *format = surface->format;
    const Uint8 red = Uint8(r), green = Uint8(g), blue = Uint8(b);

    if (format->palette && format->palette->ncolors > 0) {
        Uint32 index = 0; // no such entry: index 0 is taken
        for (int i = 0; i < format->palette->ncolors; i++) {
            const SDL_Color &c = format->palette->colors[i];
            if (c.r == red && c.g == green && c.b == blue) {
                index = Uint32(i);
                break;
            }
        }
        SDL_SetColorKey(surface, SDL_SRCCOLORKEY, index);
        return;
    }

    const Uint32 key = SDL_MapRGB(format, red, green, blue);
    if (format->BytesPerPixel != 2) {
        SDL_SetColorKey(surface, SDL_SRCCOLORKEY, key);
        return;
    }

    // A 16-bit picture without the colour is left unkeyed, so its blits are plain copies.
    bool found = false;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h && !found; y++) {
        const uint8_t *row = static_cast<const uint8_t *>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; x++) {
            if (pixelrows::Pixel16::get(row, x) == key) {
                found = true;
                break;
            }
        }
    }
    SDL_UnlockSurface(surface);
    SDL_SetColorKey(surface, found ? SDL_SRCCOLORKEY : 0, found ? key : 0);
}

void fillRect(SDL_Surface *surface, int x, int y, int w, int h, uint32_t colour) {
    SDL_Rect rect{Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
    SDL_FillRect(surface, &rect, colour);
}

void blitImage(SDL_Surface *src, int x, int y, SDL_Surface *dst) {
    SDL_Rect to{Sint16(x), Sint16(y), 0, 0};
    SDL_BlitSurface(src, nullptr, dst, &to);
}

void blitImageFrom(SDL_Surface *src, int sx, int x, int y, SDL_Surface *dst) {
    SDL_Rect part{Sint16(sx), 0, Uint16(src->w - sx), Uint16(src->h)};
    SDL_Rect to{Sint16(x), Sint16(y), 0, 0};
    SDL_BlitSurface(src, &part, dst, &to);
}

namespace {

// A picture with every column moved one to the left, round to the end: an odd column of
// the picture is an even one of this copy, so its rows are copied in aligned words.
struct ShiftedPicture {
    const SDL_Surface *of = nullptr;
    const void *pixels = nullptr;
    SDL_Surface *copy = nullptr;
} shifted;

// A picture freed and another made in its place would find its copy: the copy goes first.
void forgetShifted(const SDL_Surface *picture) {
    if (shifted.of != picture) return;
    if (shifted.copy) SDL_FreeSurface(shifted.copy);
    shifted = {};
}

SDL_Surface *shiftedCopy(SDL_Surface *picture) {
    if (shifted.of == picture && shifted.pixels == picture->pixels) return shifted.copy;
    forgetShifted(shifted.of);
    const SDL_PixelFormat *f = picture->format;
    SDL_Surface *copy = SDL_CreateRGBSurface(SDL_SWSURFACE, picture->w, picture->h, f->BitsPerPixel, f->Rmask,
                                             f->Gmask, f->Bmask, f->Amask);
    shifted = {picture, picture->pixels, copy};
    if (!copy) return nullptr;
    for (int y = 0; y < picture->h; y++) {
        const uint8_t *from = static_cast<const uint8_t *>(picture->pixels) + y * picture->pitch;
        uint8_t *to = static_cast<uint8_t *>(copy->pixels) + y * copy->pitch;
        std::memcpy(to, from + 2, size_t(2 * (picture->w - 1)));
        std::memcpy(to + 2 * (picture->w - 1), from, 2);
    }
    return copy;
}

} // namespace

void freeSurface(SDL_Surface *surface) {
    if (!surface) return;
    forgetShifted(surface);
    SDL_FreeSurface(surface);
}

int surfaceWidth(const SDL_Surface *surface) {
    return surface->w;
}

int surfaceHeight(const SDL_Surface *surface) {
    return surface->h;
}

void darken() {
    const bool wide = screen->format->BytesPerPixel != 2;
    SDL_LockSurface(screen);
    if ((reinterpret_cast<uintptr_t>(screen->pixels) | uintptr_t(screen->pitch)) % 4 != 0)
        wide ? darkenRows<false, true>() : darkenRows<false, false>();
    else
        wide ? darkenRows<true, true>() : darkenRows<true, false>();
    SDL_UnlockSurface(screen);
}

void makeWaterPair(SDL_Surface *sheet, int phase, SDL_Surface **first, SDL_Surface **second) {
    *first = blankTile();
    *second = blankTile();
    // Column c of the pair shows strip column (c + phase) mod 32.
    copyArea(sheet, phase, WATER_STRIP_Y, BLOCK_SIZE, BLOCK_SIZE, *first, 0, 0);
    copyArea(sheet, phase + BLOCK_SIZE, WATER_STRIP_Y, BLOCK_SIZE - phase, BLOCK_SIZE, *second, 0, 0);
    if (phase > 0) copyArea(sheet, 0, WATER_STRIP_Y, phase, BLOCK_SIZE, *second, BLOCK_SIZE - phase, 0);
    for (SDL_Surface *tile : {*first, *second})
        setColorKey(tile, 255, 0, 255);
}

int initBlocks() {
    SDL_Surface *sheet = loadGFX("blocks", 0, 0, 0, 0);
    if (!cutBlocks(sheet)) error("Unable to load bitmap", "blocks: sheet too small");
    freeSurface(sheet);
    return 1;
}

bool cutBlocks(SDL_Surface *sheet) {
    // Every cell and the water strip are cut from the sheet; a smaller one would be read outside.
    const int rows = (NUM_BLOCKS + SHEET_COLUMNS - 1) / SHEET_COLUMNS;
    if (sheet->w < SHEET_COLUMNS * BLOCK_SIZE || sheet->h < std::max(rows, WATER_ROW + 1) * BLOCK_SIZE)
        return false;
    for (int n = 0; n < NUM_BLOCKS; n++) {
        SDL_Surface *tile = blankTile();
        copyArea(sheet, (n % SHEET_COLUMNS) * BLOCK_SIZE, (n / SHEET_COLUMNS) * BLOCK_SIZE, BLOCK_SIZE,
                 BLOCK_SIZE, tile, 0, 0);
        setColorKey(tile, 255, 0, 255);
        blocks[n] = tile;
    }
    for (int k = 0; k < NUM_WBLOCKS / 2; k++)
        makeWaterPair(sheet, std::rand() % WATER_PHASES, &wblocks[2 * k], &wblocks[2 * k + 1]);
    for (int image = 0; image < NUM_BLOCKS + NUM_WBLOCKS; image++) {
        SDL_Surface *tile = tileSurface(image);
        tileRuns[image] = findRuns(tile);
        if (!tileRuns[image].of) encodeRuns(tile);
    }
    return true;
}

ImageRuns findRuns(SDL_Surface *image) {
    ImageRuns runs;
    if (image->format->BytesPerPixel != 2 || SDL_MUSTLOCK(image) || image->w > MAX_RUN_IMAGE ||
        image->h > MAX_RUN_IMAGE)
        return runs;
    const bool keyed = image->flags & SDL_SRCCOLORKEY;
    const uint32_t key = image->format->colorkey;
    for (int y = 0; y < image->h; y++) {
        const uint8_t *row = static_cast<const uint8_t *>(image->pixels) + y * image->pitch;
        const auto clear = [&](int x) { return keyed && pixelrows::Pixel16::get(row, x) == key; };
        int n = 0;
        for (int x = 0; x < image->w;) {
            while (x < image->w && clear(x))
                x++;
            const int from = x;
            while (x < image->w && !clear(x))
                x++;
            if (x > from) {
                runs.start[y][n] = uint8_t(from);
                runs.length[y][n] = uint8_t(x - from);
                n++;
            }
        }
        runs.count[y] = uint8_t(n);
    }
    runs.h = uint8_t(image->h);
    runs.of = image;
    return runs;
}

void blitImageRuns(const ImageRuns &runs, SDL_Surface *image, int x, int y, SDL_Surface *dst) {
    if (runs.of == image && !SDL_MUSTLOCK(dst) && dst->format->BytesPerPixel == 2 &&
        dst->format->Rmask == image->format->Rmask && dst->format->Gmask == image->format->Gmask &&
        dst->format->Bmask == image->format->Bmask)
        blitRuns(runs, image, x, y, dst);
    else
        blitImage(image, x, y, dst);
}

void blitWrapped(SDL_Surface *picture, int offset, SDL_Surface *dst) {
    const SDL_PixelFormat *p = picture->format, *d = dst->format;
    const SDL_Rect &clip = dst->clip_rect;
    // Whole aligned rows need a plain 2-byte copy of an even width into the whole of dst.
    bool rows = !(picture->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA)) && p->BytesPerPixel == 2 &&
                d->BytesPerPixel == 2 && p->Rmask == d->Rmask && p->Gmask == d->Gmask &&
                p->Bmask == d->Bmask && picture->w % 2 == 0 && !SDL_MUSTLOCK(picture) && !SDL_MUSTLOCK(dst) &&
                clip.x == 0 && clip.y == 0 && clip.w == dst->w && clip.h == dst->h;
    SDL_Surface *from = picture;
    int start = offset;
    if (rows && offset % 2) {
        from = shiftedCopy(picture);
        start = offset - 1;
        rows = from != nullptr;
    }
    if (!rows) {
        blitImageFrom(picture, offset, 0, 0, dst);
        for (int x = picture->w - offset; x < dst->w; x += picture->w)
            blitImage(picture, x, 0, dst);
        return;
    }
    const int w = picture->w, height = std::min(picture->h, dst->h);
    for (int y = 0; y < height; y++) {
        const uint8_t *in = static_cast<const uint8_t *>(from->pixels) + y * from->pitch;
        uint8_t *out = static_cast<uint8_t *>(dst->pixels) + y * dst->pitch;
        for (int x = 0, c = start; x < dst->w; c = 0) {
            const int n = std::min(w - c, dst->w - x);
            std::memcpy(out + 2 * x, in + 2 * c, size_t(2 * n));
            x += n;
        }
    }
}

SDL_Surface *tileSurface(int image) {
    return image < NUM_BLOCKS ? blocks[image] : wblocks[image - NUM_BLOCKS];
}

void blitTile(int image, int x, int y) {
    blitImageRuns(tileRuns[image], tileSurface(image), x, y, screen);
}

void freeBlocks() {
    std::fill(std::begin(tileRuns), std::end(tileRuns), ImageRuns{});
    for (SDL_Surface *&tile : blocks) {
        freeSurface(tile);
        tile = nullptr;
    }
    for (SDL_Surface *&tile : wblocks) {
        freeSurface(tile);
        tile = nullptr;
    }
}

void drawSprite(int x, int y, int n) {
    if (x < step - BLOCK_SIZE || x > step + SCREEN_WIDTH || y < 1 - BLOCK_SIZE || y > PLAYFIELD_HEIGHT)
        return;
    blitTile(n, x - step, y);
}
