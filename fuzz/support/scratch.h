#pragma once

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

// The game's own files live in the current directory, so each run of a fuzz input steps
// into a private folder (in memory where possible, since bad files get rewritten) and back
// out again: libFuzzer reads and writes its corpus by relative paths meanwhile.
class ScratchFolder {
  public:
    ScratchFolder() : back_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (back_ < 0 || chdir(path()) != 0) std::abort();
    }
    ~ScratchFolder() {
        if (fchdir(back_) != 0) std::abort();
        close(back_);
    }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

  private:
    // A plain array: the exit handler that removes the folder runs after static objects are gone.
    static const char *path() {
        static char folder[64];
        if (!folder[0]) {
            std::snprintf(folder, sizeof folder, "%s/quobbfuzz-XXXXXX",
                          access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
            if (!mkdtemp(folder)) std::abort();
            // The game's chatter (volume lines) would only slow the fuzzer down.
            if (!std::freopen("/dev/null", "w", stdout)) std::abort();
            std::atexit(removeFolder);
        }
        return folder;
    }
    static void removeFolder() {
        for (const char *name : {"quobb3.cfg", "hiscores.dat", "savegame.dat", "quobb3.cfg.tmp",
                                 "hiscores.dat.tmp", "savegame.dat.tmp"})
            unlink((std::string(path()) + "/" + name).c_str());
        rmdir(path());
    }
    int back_;
};

inline void writeWholeFile(const char *path, const unsigned char *data, size_t size) {
    FILE *file = std::fopen(path, "wb");
    if (!file) std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);
}
