#include "data/atomicwrite.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

bool writeAll(int fd, const unsigned char *data, size_t size) {
    while (size > 0) {
        ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// Makes the rename itself durable; a directory that cannot be synced costs nothing worse
// than the old file surviving a power cut.
void syncDirectoryOf(const std::string &path) {
    size_t slash = path.rfind('/');
    std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Where a chain of symbolic links ends, so that a link to a saved file keeps pointing at
// the file and is not replaced by it; the path itself when it is no link. A link's target
// need not exist yet.
std::string resolveLinks(std::string path) {
    constexpr int MAX_LINKS = 40; // as the kernel allows
    for (int hop = 0; hop < MAX_LINKS; hop++) {
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
        if (length < 0) return path;
        target[length] = 0;
        const size_t slash = path.rfind('/');
        if (target[0] == '/' || slash == std::string::npos)
            path = target;
        else
            path = path.substr(0, slash + 1) + target;
    }
    return path;
}

std::string temporaryFor(const std::string &target) {
    return target + ".tmp";
}

} // namespace

bool atomicWrite(const char *path, const void *data, size_t size) {
    const std::string target = resolveLinks(path);
    const std::string temporary = temporaryFor(target);
    // A leftover from an interrupted write is ours to replace; O_EXCL then refuses to
    // follow anything planted under that name meanwhile.
    unlink(temporary.c_str());
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = writeAll(fd, static_cast<const unsigned char *>(data), size) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok) ok = std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    syncDirectoryOf(target);
    return true;
}

void removeStaleTemporary(const char *path) {
    unlink(temporaryFor(resolveLinks(path)).c_str());
}
