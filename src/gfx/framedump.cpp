/*
 * Writes selected frames to BMP files in a folder. frameDumpStart stores the folder and the choice
 * in file-level state, and dumpFrame does nothing while the folder is empty. dumpFrame looks
 * frames up by binary search, so a list must be sorted, as parseFrameList leaves it.
 */
#include "gfx/framedump.h"

#include "app/debug.h"
#include "app/fpshelper.h"

#include <SDL.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string dumpDir;
FrameChoice dumpChoice;

// Writes surface as a BMP file. Frames that were asked for and not written would make a
// run's pictures lie, so a failure (a folder gone, a full disk) ends the game naming the
// file, and the cut file is removed.
void saveOrEnd(SDL_Surface *surface, const std::string &path) {
    FILE *file = std::fopen(path.c_str(), "wb");
    int failure = file ? 0 : errno;
    const char *problem = nullptr;
    if (file) {
        SDL_ClearError();
        // The 0 keeps file open when SDL closes its wrapper, so the stream can still be checked
        // and closed below.
        SDL_RWops *out = SDL_RWFromFP(file, 0);
        errno = 0;
        const bool encoded = out && SDL_SaveBMP_RW(surface, out, 1) == 0;
        if (std::ferror(file)) failure = errno ? errno : EIO;
        if (std::fflush(file) != 0 && !failure) failure = errno;
        if (std::fclose(file) != 0 && !failure) failure = errno;
        // A stdio error takes precedence; SDL's message serves only when the stream itself
        // reported none.
        if (!failure && !encoded) problem = SDL_GetError();
        if (failure || problem) std::remove(path.c_str());
    }
    if (failure) problem = std::strerror(failure);
    if (problem) error(("Unable to write " + path).c_str(), problem);
}

} // namespace

bool parseFrameList(const char *text, FrameChoice &choice) {
    std::vector<uint32_t> frames;
    const char *p = text;
    while (true) {
        char *end = nullptr;
        errno = 0;
        // strtoul would accept spaces and signs; this refuses them, and also empty text and a
        // trailing comma as in "3,".
        if (*p < '0' || *p > '9') return false;
        const unsigned long n = std::strtoul(p, &end, 10);
        if (errno || n > UINT32_MAX) return false;
        frames.push_back(uint32_t(n));
        if (*end == '\0') break;
        if (*end != ',') return false;
        p = end + 1;
    }
    std::sort(frames.begin(), frames.end());
    // Assigned only once the whole text has parsed, so a failure leaves choice untouched.
    choice.frames = std::move(frames);
    return true;
}

void frameDumpStart(const char *dir, const FrameChoice &choice) {
    dumpDir = dir;
    dumpChoice = choice;
}

void dumpFrame(SDL_Surface *surface, SDL_Surface *display) {
    if (dumpDir.empty()) return;
    const uint32_t frame = fpsFrameCount;
    // With every = 3, frames 0, 3 and 6 are written; zero or less counts as 1.
    const bool chosen = dumpChoice.frames.empty()
                            ? frame % uint32_t(std::max(dumpChoice.every, 1)) == 0
                            : std::binary_search(dumpChoice.frames.begin(), dumpChoice.frames.end(), frame);
    if (!chosen) return;
    // The longest name, "/display-" with ten digits and ".bmp", takes 24 bytes with its
    // terminator.
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06u.bmp", unsigned(frame));
    saveOrEnd(surface, dumpDir + name);
    if (!display) return;
    std::snprintf(name, sizeof name, "/display-%06u.bmp", unsigned(frame));
    saveOrEnd(display, dumpDir + name);
}
