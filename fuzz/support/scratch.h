#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

// The game's own files live in the current directory: run each fuzz target in a private
// folder (in memory where possible, since bad files get rewritten) with its chatter muted.
inline void enterScratchFolder() {
    static bool entered = false;
    if (entered) return;
    entered = true;
    std::string pattern =
        access("/dev/shm", W_OK) == 0 ? "/dev/shm/quobbfuzz-XXXXXX" : "/tmp/quobbfuzz-XXXXXX";
    if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) std::abort();
    if (!std::freopen("/dev/null", "w", stdout)) std::abort();
}

inline void writeWholeFile(const char *path, const unsigned char *data, size_t size) {
    FILE *file = std::fopen(path, "wb");
    if (!file) std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);
}
