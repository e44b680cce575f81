#include "gfx/window.h"

#include "app/debug.h"
#include "app/trace.h"
#include "data/paths.h"
#include "data/winzda.h"
#include "gfx/gfx_sdl.h"
#include "gfx/png.h"
#include "gfx/scale.h"
#include "gfx/unmanaged.h"
#include "input/inputsource.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

void setWindowIcon() {
    int size = 0;
    unsigned char *data = loadZDAFile(ZDA_GFX, "blocks", "bmp", &size);
    if (!data) return;
    SDL_Surface *sheet = decodePicture(data, size); // the sizes checked as for every picture
    std::free(data);
    if (!sheet) return;
    RgbImage icon = blockIcon(sheet, ICON_CELL, WINDOW_ICON_SIZE);
    SDL_FreeSurface(sheet);
    if (icon.pixels.empty()) return; // a sheet without that cell
    SDL_Surface *surface = SDL_CreateRGBSurfaceFrom(
        icon.pixels.data(), icon.width, icon.height, 32, icon.width * 4, SDL_SwapBE32(0xFF000000),
        SDL_SwapBE32(0x00FF0000), SDL_SwapBE32(0x0000FF00), SDL_SwapBE32(0x000000FF));
    if (!surface) return;
    SDL_WM_SetIcon(surface, nullptr); // the mask comes from the alpha channel
    SDL_FreeSurface(surface);
}

void toggleFullScreen() {
    SDL_Surface *display = SDL_GetVideoSurface();
    if (!display) return;
    const int w = display->w, h = display->h, bpp = display->format->BitsPerPixel;
    const Uint32 kept = display->flags & (SDL_FULLSCREEN | SDL_DOUBLEBUF | SDL_HWSURFACE);
    // A display fitted to the desktop becomes the desktop's own size or the largest window
    // that fits it; any other keeps its size, and so the enlargement.
    int toW = w, toH = h;
    if (fitsDesktop()) displaySize(0, !(kept & SDL_FULLSCREEN), toW, toH);
    SDL_Surface *changed = SDL_SetVideoMode(toW, toH, bpp, kept ^ SDL_FULLSCREEN);
    if (!changed) {
        std::printf("Unable to switch to %s: %s\n", kept & SDL_FULLSCREEN ? "a window" : "full screen",
                    SDL_GetError());
        changed = SDL_SetVideoMode(w, h, bpp, kept);
        if (!changed) error("Unable to set video mode", SDL_GetError());
    }
    // Enlarged, fscreen is the display; at 1x the display is nativeDisplay where the game
    // converts the back buffer into it, else the back buffer itself. The presentation's
    // tables follow the new display.
    (fscreen ? fscreen : nativeDisplay ? nativeDisplay : screen) = changed;
    gfxInit();
    coverUnmanagedScreen();
    trace("video %s %dx%d", changed->flags & SDL_FULLSCREEN ? "fullscreen" : "window", changed->w,
          changed->h);
}

std::string screenshotName(long long when, int taken) {
    const std::time_t time = std::time_t(when);
    std::tm local{};
    localtime_r(&time, &local);
    char name[64];
    const size_t length = std::strftime(name, sizeof name, "quobb3-%Y%m%d-%H%M%S", &local);
    // The suffix starts on the terminating zero of the stamp, which takes 22 characters for a
    // four-digit year and leaves 42 bytes.
    if (taken > 0) std::snprintf(name + length, sizeof name - length, "-%d", taken + 1);
    return std::string(name) + ".png";
}

void saveScreenshot() {
    SDL_Surface *shown = SDL_GetVideoSurface();
    if (!shown) return;
    const long long now = std::time(nullptr);
    std::string path;
    // The empty path forces the first round. If the plain name and "-2" both exist, the third
    // round settles on "-3".
    for (int taken = 0; path.empty() || access(path.c_str(), F_OK) == 0; taken++)
        path = gameFileDir() + screenshotName(now, taken);
    std::string problem;
    if (writePNG(path.c_str(), surfaceToRgb(shown), problem))
        std::printf("Screenshot saved to %s\n", path.c_str());
    else
        std::printf("Unable to save screenshot %s: %s\n", path.c_str(), problem.c_str());
    // Makes the message appear at once even when stdout is buffered into a file or pipe.
    std::fflush(stdout);
}

void desktopCommands(const InputRecord &input) {
    if (input.fullscreen) toggleFullScreen();
    if (input.screenshot) saveScreenshot();
}
