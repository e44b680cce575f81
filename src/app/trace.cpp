#include "app/trace.h"

#include "app/debug.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>

namespace {
FILE *traceFile = nullptr;
std::string tracePath;

// A write that failed ends the program, naming the file, which is let go first.
void checkTraceFile() {
    if (!std::ferror(traceFile)) return;
    const int reason = errno;
    std::fclose(std::exchange(traceFile, nullptr));
    errorWriting(tracePath.c_str(), reason);
}
} // namespace

bool traceOpen(const char *path) {
    traceClose();
    tracePath = path;
    traceFile = std::fopen(path, "w");
    return traceFile != nullptr;
}

void traceClose() {
    if (traceFile && std::fclose(std::exchange(traceFile, nullptr)) != 0)
        errorWriting(tracePath.c_str(), errno);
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
    checkTraceFile();
}
