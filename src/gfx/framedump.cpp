/*
 * Writes chosen frames to BMP files. dumpFrame does nothing until frameDumpStart has stored a
 * non-empty directory; it then tests fpsFrameCount against the stored choice, whose list
 * parseFrameList can build from text.
 */
#include "gfx/framedump.h"

#include "app/fpshelper.h"

#include <SDL.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
std::string dumpDir;
FrameChoice dumpChoice;
} // namespace

bool parseFrameList(const char *text, FrameChoice &choice) {
    std::vector<uint32_t> frames;
    const char *p = text;
    while (true) {
        char *end = nullptr;
        errno = 0;
        // strtoul alone would accept leading spaces and signs; this also refuses empty text and a
        // trailing comma.
        if (*p < '0' || *p > '9') return false;
        const unsigned long n = std::strtoul(p, &end, 10);
        if (errno || n > UINT32_MAX) return false;
        frames.push_back(uint32_t(n));
        if (*end == '\0') break;
        if (*end != ',') return false;
        p = end + 1;
    }
    // dumpFrame's binary search needs ascending order. choice is written only here, so a failed
    // parse leaves it unchanged.
    std::sort(frames.begin(), frames.end());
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
    // An interval below 1 counts as 1, which avoids a division by zero.
    const bool chosen = dumpChoice.frames.empty()
                            ? frame % uint32_t(std::max(dumpChoice.every, 1)) == 0
                            : std::binary_search(dumpChoice.frames.begin(), dumpChoice.frames.end(), frame);
    if (!chosen) return;
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06u.bmp", unsigned(frame));
    SDL_SaveBMP(surface, (dumpDir + name).c_str());
    if (!display) return;
    std::snprintf(name, sizeof name, "/display-%06u.bmp", unsigned(frame));
    SDL_SaveBMP(display, (dumpDir + name).c_str());
}
