#include "data/binfile.h"

#include <climits>
#include <cstdlib>

long binfilesize(FILE *file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return 0;
    long length = std::ftell(file);
    if (length < 0 || std::fseek(file, 0, SEEK_SET) != 0) return 0;
    return length;
}

namespace {

// Reads the first `length` bytes; null when there are none or they cannot all be read.
unsigned char *readHead(FILE *file, long length) {
    unsigned char *data = length > 0 ? static_cast<unsigned char *>(std::malloc(size_t(length))) : nullptr;
    // A file that shrank between the length query and the read is as good as unreadable.
    if (data && std::fread(data, 1, size_t(length), file) != static_cast<size_t>(length)) {
        std::free(data);
        data = nullptr;
    }
    return data;
}

unsigned char *load(const char *path, int *size, bool whole, int most) {
    FILE *file = std::fopen(path, "rb");
    if (!file) return nullptr;
    long length = binfilesize(file);
    if (length > most) length = whole ? 0 : most;
    unsigned char *data = readHead(file, length);
    std::fclose(file);
    if (data && size) *size = static_cast<int>(length);
    return data;
}

} // namespace

unsigned char *loadBINFile(const char *path, int *size) {
    return load(path, size, true, INT_MAX);
}

unsigned char *loadBINFileHead(const char *path, int most, int *size) {
    return load(path, size, false, most);
}
