#include "data/binfile.h"

#include <climits>
#include <cstdlib>

long binfilesize(FILE *file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return 0;
    long length = std::ftell(file);
    if (length < 0 || std::fseek(file, 0, SEEK_SET) != 0) return 0;
    return length;
}

unsigned char *loadBINFile(const char *path, int *size) {
    FILE *file = std::fopen(path, "rb");
    if (!file) return nullptr;
    long length = binfilesize(file);
    unsigned char *data = nullptr;
    if (length > 0 && length <= INT_MAX) data = static_cast<unsigned char *>(std::malloc(length));
    // A file that shrank between the length query and the read is as good as unreadable.
    if (data && std::fread(data, 1, length, file) != static_cast<size_t>(length)) {
        std::free(data);
        data = nullptr;
    }
    std::fclose(file);
    if (data && size) *size = static_cast<int>(length);
    return data;
}
