// A block sheet from outside, made into the window's icon as the game makes it: a sheet too
// small for the figure's cell gives no icon, and nothing is read outside the picture.
#include "gfx/window.h"

#include <SDL.h>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size) {
    static const bool opened = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 0); // a window to give the icon to, never shown
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_SetVideoMode(320, 240, 16, 0);
    }();
    if (!opened) std::abort();
    setWindowIconFrom(data, int(size));
    return 0;
}
