#include "app/trace.h"

#include <cstdarg>
#include <cstdio>

namespace {
FILE *traceFile = nullptr;
}

bool traceOpen(const char *path) {
    traceClose();
    traceFile = std::fopen(path, "w");
    return traceFile != nullptr;
}

void traceClose() {
    if (traceFile) std::fclose(traceFile);
    traceFile = nullptr;
}

void trace(const char *format, ...) {
    if (!traceFile) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(traceFile, format, args);
    va_end(args);
    std::fputc('\n', traceFile);
    // Flushed per line so a test reading the trace sees everything, even after a fatal exit.
    std::fflush(traceFile);
}
