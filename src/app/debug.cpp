/*
 * Prints a fatal message to standard output, then exits with status 1.
 */
#include "app/debug.h"

#include <cstdio>
#include <cstdlib>

void error(const char *message, const char *detail) {
    std::printf("%s: %s\n", message, detail ? detail : "unknown");
    std::fflush(stdout);
    std::exit(1);
}
