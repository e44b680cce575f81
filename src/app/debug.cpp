/*
 * Ends the program on a fatal problem: errorWriting composes its message and passes it to error,
 * which prints and exits.
 */
#include "app/debug.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

void error(const char *message, const char *detail) {
    std::printf("%s: %s\n", message, detail ? detail : "unknown");
    std::fflush(stdout);
    std::exit(1);
}

void errorWriting(const char *path, int errnum) {
    error(("Unable to write " + std::string(path)).c_str(), std::strerror(errnum));
}
