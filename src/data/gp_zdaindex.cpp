/*
 * Reads the entry table of an archive and extracts single entries from it. A caller first gets the
 * header block from gp_zda_readheader and passes it to the lookups, which let gp_zda_count vouch
 * for the table's bounds before they compare names. gp_zda_readentry combines three lookups with
 * the file access, inflates the stream and then undoes the XOR. Nothing is kept between calls, and
 * the blocks returned come from malloc and belong to the caller.
 */
#include "data/gp_zdaindex.h"

#include "data/binfile.h"
#include "data/le32.h"
#include "data/xorscramble.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <zlib.h>

namespace {

// Deflate cannot expand data by more than about 1032 to 1, so a recorded content size
// beyond that is damage, not a file worth allocating for.
constexpr int64_t MAX_EXPANSION = 1032;

enum class Field { Offset, USize, CSize };

int lookup(const unsigned char *header, const char *name, Field field) {
    int count = gp_zda_count(header);
    size_t length = std::strlen(name);
    // A name of 39 characters compares 40 bytes, the whole field; a longer one cannot match and
    // would compare into the size fields.
    if (length >= static_cast<size_t>(GP_ZDA_NAME_SIZE)) return 0;
    for (int i = 0; i < count; i++) {
        const unsigned char *entry = gp_zda_entry(header, i);
        // Comparing the terminator too keeps the comparison inside the name field.
        if (std::memcmp(entry, name, length + 1) != 0) continue;
        int32_t value;
        switch (field) {
        case Field::USize: value = gp_zda_read32(entry + GP_ZDA_ENTRY_USIZE); break;
        case Field::CSize: value = gp_zda_read32(entry + GP_ZDA_ENTRY_CSIZE); break;
        case Field::Offset: {
            int32_t offset = gp_zda_read32(entry + GP_ZDA_ENTRY_OFFSET);
            if (offset < 0) return 0;
            // With one entry the header can be 12 + 52 = 64 bytes, so a stored offset of 0 gives
            // position 64. The sum is made in 64 bits because two large 32-bit values would
            // overflow; a position beyond INT32_MAX counts as missing.
            int64_t position = static_cast<int64_t>(offset) + gp_zda_read32(header + 8);
            value = position > INT32_MAX ? 0 : static_cast<int32_t>(position);
            break;
        }
        }
        // The first entry with the name decides: if its field is invalid the answer is 0, and
        // later duplicates are not tried.
        return value > 0 ? value : 0;
    }
    return 0;
}

} // namespace

int32_t gp_zda_read32(const unsigned char *bytes) {
    return static_cast<int32_t>(readLE32(bytes));
}

void gp_zda_write32(unsigned char *bytes, int32_t value) {
    writeLE32(bytes, static_cast<uint32_t>(value));
}

int gp_zda_headersize(const unsigned char *preamble) {
    if (static_cast<uint32_t>(gp_zda_read32(preamble)) != GP_ZDA_MAGIC) return 0;
    int32_t size = gp_zda_read32(preamble + 8);
    return size > 0 ? size : 0;
}

int gp_zda_count(const unsigned char *header) {
    if (!header) return 0;
    int headerSize = gp_zda_headersize(header);
    int32_t count = gp_zda_read32(header + 4);
    if (headerSize == 0 || count < 1) return 0;
    // Three entries need 12 + 3 * 52 = 168 bytes; a longer header is accepted, a shorter one is
    // not. The product is 64-bit since a damaged count could overflow an int.
    int64_t tableEnd = GP_ZDA_PREAMBLE_SIZE + static_cast<int64_t>(GP_ZDA_ENTRY_SIZE) * count;
    return tableEnd <= headerSize ? count : 0;
}

const unsigned char *gp_zda_entry(const unsigned char *header, int index) {
    return header + GP_ZDA_PREAMBLE_SIZE + static_cast<size_t>(GP_ZDA_ENTRY_SIZE) * index;
}

const char *gp_zda_entryname(const unsigned char *entry) {
    if (!std::memchr(entry, 0, GP_ZDA_NAME_SIZE)) return nullptr;
    return reinterpret_cast<const char *>(entry);
}

int gp_zda_offset(const unsigned char *header, const char *name) {
    return lookup(header, name, Field::Offset);
}
int gp_zda_usize(const unsigned char *header, const char *name) {
    return lookup(header, name, Field::USize);
}
int gp_zda_csize(const unsigned char *header, const char *name) {
    return lookup(header, name, Field::CSize);
}

int gp_uncompressZDA(unsigned char *destination, unsigned long *destinationLength,
                     const unsigned char *source, unsigned long sourceLength) {
    uLongf produced = *destinationLength;
    int result = uncompress(destination, &produced, source, sourceLength);
    *destinationLength = produced;
    return result;
}

void gp_zda_scramble(unsigned char *data, size_t length) {
    xorNeighbours(data, length, GP_ZDA_SCRAMBLE_SEED);
}

void gp_zda_unscramble(unsigned char *data, size_t length) {
    // Works from the first byte on, since each result feeds the next: stored B2 02 gives B3 ^ B2 =
    // 01, then 01 ^ 02 = 03.
    xorRunning(data, length, GP_ZDA_SCRAMBLE_SEED);
}

unsigned char *gp_zda_readheader(FILE *archive) {
    unsigned char preamble[GP_ZDA_PREAMBLE_SIZE];
    // Besides giving the length, this puts the position at the start, where the preamble is read
    // from.
    long fileLength = binfilesize(archive);
    if (std::fread(preamble, 1, sizeof preamble, archive) != sizeof preamble) return nullptr;
    int headerSize = gp_zda_headersize(preamble);
    // The lower bound keeps the count and size fields inside the block for gp_zda_count; the upper
    // one stops a damaged size from causing a huge allocation.
    if (headerSize < GP_ZDA_PREAMBLE_SIZE || headerSize > fileLength) return nullptr;
    auto *header = static_cast<unsigned char *>(std::malloc(headerSize));
    if (!header) return nullptr;
    // The block repeats the preamble, because the other functions count their offsets from its
    // first byte.
    if (std::fseek(archive, 0, SEEK_SET) != 0 ||
        std::fread(header, 1, headerSize, archive) != static_cast<size_t>(headerSize)) {
        std::free(header);
        return nullptr;
    }
    return header;
}

unsigned char *gp_zda_readentry(FILE *archive, const unsigned char *header, const char *name, int *size) {
    if (size) *size = 0;
    int storedSize = gp_zda_csize(header, name);
    int contentSize = gp_zda_usize(header, name);
    int position = gp_zda_offset(header, name);
    if (storedSize <= 0 || contentSize <= 0 || position <= 0) return nullptr;
    // Checked before allocating: 10 stored bytes may claim at most 10320 bytes of content.
    // MAX_EXPANSION makes the product 64-bit.
    if (contentSize > storedSize * MAX_EXPANSION) return nullptr;
    if (static_cast<int64_t>(position) + storedSize > binfilesize(archive)) return nullptr;

    auto *stored = static_cast<unsigned char *>(std::malloc(storedSize));
    if (!stored) return nullptr;
    if (std::fseek(archive, position, SEEK_SET) != 0 ||
        std::fread(stored, 1, storedSize, archive) != static_cast<size_t>(storedSize)) {
        std::free(stored);
        return nullptr;
    }
    auto *content = static_cast<unsigned char *>(std::malloc(contentSize));
    if (!content) {
        std::free(stored);
        return nullptr;
    }
    // The recorded size is the capacity, so a stream that holds more fails in zlib and the entry
    // is refused.
    unsigned long produced = static_cast<unsigned long>(contentSize);
    int result = gp_uncompressZDA(content, &produced, stored, static_cast<unsigned long>(storedSize));
    std::free(stored);
    if (result != Z_OK) {
        std::free(content);
        return nullptr;
    }
    // Only the bytes produced are unscrambled and counted; after a short stream the rest of the
    // block is uninitialised.
    gp_zda_unscramble(content, produced);
    if (size) *size = static_cast<int>(produced);
    return content;
}
