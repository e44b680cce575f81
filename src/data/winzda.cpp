/*
 * Keeps one open file and one header copy per archive kind, and reads entries through both. The
 * header has to be loaded before an entry can be read, while a file closed on its own is simply
 * opened again by the next read. A kind out of range does nothing or counts as a failure.
 */
#include "data/winzda.h"

#include "data/gp_zdaindex.h"
#include "data/paths.h"

#include <cstdlib>

const char *const archives[ZDA_KINDS] = {"gfx", "music", "maps", "sound"};

FILE *zda_file[ZDA_KINDS];
unsigned char *zda_full_header[ZDA_KINDS];

namespace {

bool validKind(int kind) {
    return kind >= 0 && kind < ZDA_KINDS;
}

} // namespace

void openID(int kind) {
    // An open file is kept, as a second fopen would overwrite its handle and leak it.
    if (!validKind(kind) || zda_file[kind]) return;
    char path[1024];
    std::snprintf(path, sizeof path, "%s%c%s.zda", archiveDir(), '/', archives[kind]);
    zda_file[kind] = std::fopen(path, "rb");
}

void closeID(int kind) {
    if (!validKind(kind) || !zda_file[kind]) return;
    std::fclose(zda_file[kind]);
    zda_file[kind] = nullptr;
}

void closeZDA(int kind) {
    if (!validKind(kind)) return;
    closeID(kind);
    std::free(zda_full_header[kind]);
    zda_full_header[kind] = nullptr;
}

void closeArchives() {
    for (int kind = 0; kind < ZDA_KINDS; kind++)
        closeZDA(kind);
}

int loadZDAHeader(int kind) {
    if (!validKind(kind) || zda_full_header[kind]) return 1;
    openID(kind);
    if (!zda_file[kind]) return 1;
    zda_full_header[kind] = gp_zda_readheader(zda_file[kind]);
    return zda_full_header[kind] ? 0 : 1;
}

void openArchives() {
    // Releasing rather than just clearing keeps a second call from leaking the first.
    closeArchives();
    for (int kind = 0; kind < ZDA_KINDS; kind++)
        loadZDAHeader(kind);
}

unsigned char *uncompressZDA(int kind, const char *entryName, int *size) {
    // Set first, so the early returns below leave a length of 0.
    if (size) *size = 0;
    if (!validKind(kind) || !zda_full_header[kind]) return nullptr;
    openID(kind);
    if (!zda_file[kind]) return nullptr;
    return gp_zda_readentry(zda_file[kind], zda_full_header[kind], entryName, size);
}

unsigned char *loadZDAFile(int kind, const char *name, const char *extension, int *size) {
    char entryName[1024];
    int length = std::snprintf(entryName, sizeof entryName, "%s.%s", name, extension);
    // snprintf returns the length it needed, so 1024 or more means the name was cut, and a cut
    // name must not be looked up.
    if (length < 0 || length >= static_cast<int>(sizeof entryName)) {
        if (size) *size = 0;
        return nullptr;
    }
    return uncompressZDA(kind, entryName, size);
}
