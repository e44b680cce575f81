/*
 * Joins folder, optional directory, name and extension in one static buffer, cut at 1023
 * characters; the gameFileDir call may first create the folder.
 */
#include "data/filename.h"

#include "data/paths.h"

#include <cstdio>

char fname_buf[1024];

char *filename(const char *directory, const char *name, const char *extension) {
    const char *base = gameFileDir();
    if (directory)
        std::snprintf(fname_buf, sizeof fname_buf, "%s%s%c%s.%s", base, directory, '/', name, extension);
    else
        std::snprintf(fname_buf, sizeof fname_buf, "%s%s.%s", base, name, extension);
    return fname_buf;
}
