/*
 * Stretches SDL's full-screen window over the whole X11 root window when no window manager
 * announces itself there. It acts only under sdl12-compat with an X11 display already open in full
 * screen; builds without X11 get an empty function.
 */
#include "gfx/unmanaged.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(QUOBB_X11) && defined(SDL_VIDEO_DRIVER_X11)

namespace {

constexpr int FIRST_COMPAT_PATCH = 50; // sdl12-compat reports 1.2.50 and later

// A window manager that follows the freedesktop rules names its window on the root.
bool windowManagerRuns(Display *x) {
    // True creates no atom, so None means that no client has registered the name.
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    // A missing property also returns Success, so count has to be checked too.
    const bool found = XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data) == Success &&
                       data && count > 0;
    if (data) XFree(data);
    return found;
}

} // namespace

void coverUnmanagedScreen() {
    const SDL_Surface *display = SDL_GetVideoSurface();
    if (!display || !(display->flags & SDL_FULLSCREEN) || SDL_Linked_Version()->patch < FIRST_COMPAT_PATCH)
        return;
    SDL_SysWMinfo info;
    // SDL_GetWMInfo needs the version filled in beforehand.
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11) return;
    Display *x = info.info.x11.display;
    // SDL's lock must be held around direct Xlib calls on its display.
    if (info.info.x11.lock_func) info.info.x11.lock_func();
    XWindowAttributes screen{};
    if (!windowManagerRuns(x) && XGetWindowAttributes(x, DefaultRootWindow(x), &screen)) {
        XMoveResizeWindow(x, info.info.x11.window, 0, 0, unsigned(screen.width), unsigned(screen.height));
        XFlush(x);
    }
    if (info.info.x11.unlock_func) info.info.x11.unlock_func();
}

#else

void coverUnmanagedScreen() {}

#endif
