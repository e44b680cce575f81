/*
 * Turns SDL surfaces into plain 8-bit pictures and saves such pictures as PNG through libpng. Both
 * surface readers lock the surface, fetch each pixel's colour with pixelAt and append it to a
 * tightly packed vector, which writePNG later walks row by row. Errors inside libpng leave by a
 * long jump back into writePNG, which alone closes the file and reports the reason.
 */
#include "gfx/png.h"

#include "gfx/pixelrows.h"

#include <SDL.h>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>

namespace {

constexpr int BLOCK_SIZE = 16;
constexpr int SHEET_COLUMNS = 20;

struct Failure {
    std::string message;
};

// libpng requires that its error handler does not return. The message is stored first because the
// jump goes straight back to the setjmp in writePNG.
void onError(png_structp png, png_const_charp message) {
    static_cast<Failure *>(png_get_error_ptr(png))->message = message;
    std::longjmp(png_jmpbuf(png), 1);
}

void onWarning(png_structp, png_const_charp) {}

// The colour of the pixel at (x, y) of a locked surface.
SDL_Color pixelAt(const SDL_Surface *surface, int x, int y) {
    const SDL_PixelFormat *format = surface->format;
    const Uint8 *at =
        static_cast<const Uint8 *>(surface->pixels) + y * surface->pitch + x * format->BytesPerPixel;
    Uint32 value = 0;
    switch (format->BytesPerPixel) {
    case 1: value = *at; break;
    case 2: value = pixelrows::Pixel16::get(at, 0); break;
    case 3:
        value = SDL_BYTEORDER == SDL_LIL_ENDIAN ? at[0] | at[1] << 8 | at[2] << 16
                                                : at[2] | at[1] << 8 | at[0] << 16;
        break;
    default: value = pixelrows::Pixel32::get(at, 0); break;
    }
    SDL_Color colour{};
    // Maps a palette index or packed channels to 8 bits each, so callers need not know the
    // surface's depth.
    SDL_GetRGB(value, const_cast<SDL_PixelFormat *>(format), &colour.r, &colour.g, &colour.b);
    return colour;
}

} // namespace

bool writePNG(const char *path, const RgbImage &image, std::string &problem) {
    FILE *file = std::fopen(path, "wb");
    if (!file) {
        problem = std::strerror(errno);
        return false;
    }
    Failure failure;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
                     image.channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        const size_t stride = size_t(image.width) * size_t(image.channels);
        for (int y = 0; y < image.height; y++)
            png_write_row(png, image.pixels.data() + stride * size_t(y));
        png_write_end(png, info);
        // Set after the last libpng call that can jump, so a failure always finds it still false.
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    // Buffered data may reach the disk only here, so a full disk can show up as a failed close. An
    // earlier libpng message is kept.
    if (std::fclose(file) != 0 && written) {
        failure.message = std::strerror(errno);
        written = false;
    }
    if (!written) {
        problem = failure.message.empty() ? "out of memory" : failure.message;
        std::remove(path); // no half-written picture is left behind
    }
    return written;
}

RgbImage surfaceToRgb(SDL_Surface *surface) {
    RgbImage image;
    image.width = surface->w;
    image.height = surface->h;
    image.pixels.reserve(size_t(surface->w) * size_t(surface->h) * 3);
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; y++)
        for (int x = 0; x < surface->w; x++) {
            const SDL_Color c = pixelAt(surface, x, y);
            image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b});
        }
    SDL_UnlockSurface(surface);
    return image;
}

RgbImage blockIcon(SDL_Surface *sheet, int cell, int size) {
    RgbImage image;
    // Cells count along rows of 20: cell 45 is column 5, row 2, so its corner is at (80, 32).
    const int left = cell % SHEET_COLUMNS * BLOCK_SIZE, top = cell / SHEET_COLUMNS * BLOCK_SIZE;
    // A negative cell would give negative offsets, so it is refused before any pixel is read.
    if (cell < 0 || size < 1 || left + BLOCK_SIZE > sheet->w || top + BLOCK_SIZE > sheet->h) return image;
    image.width = image.height = size;
    image.channels = 4;
    image.pixels.reserve(size_t(size) * size_t(size) * 4);
    SDL_LockSurface(sheet);
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            // Since x stays below size, the offset never reaches 16. At size 24, x = 0, 1, 2, 3
            // reads sheet columns 0, 0, 1, 2.
            const SDL_Color c = pixelAt(sheet, left + x * BLOCK_SIZE / size, top + y * BLOCK_SIZE / size);
            if (c.r == 255 && c.g == 0 && c.b == 255)
                image.pixels.insert(image.pixels.end(), {0, 0, 0, 0}); // no magenta fringe when scaled
            else
                image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, 255});
        }
    SDL_UnlockSurface(sheet);
    return image;
}
