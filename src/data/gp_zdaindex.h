#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The archive format, shared by the game's reader and the zdapack tool.
//
// A 12-byte preamble (magic "ZDA\0", entry count, header size), then the entry table of
// 52-byte records (a zero-terminated name in 40 bytes, uncompressed size, compressed size,
// data offset). Numbers are 32-bit little-endian and signed; zero or a set top bit marks a
// size as invalid. Data offsets count from the end of the header. Each entry's data is one
// zlib stream of the content scrambled with a running XOR that starts from the seed.

constexpr int GP_ZDA_PREAMBLE_SIZE = 12;
constexpr int GP_ZDA_ENTRY_SIZE = 52;
constexpr int GP_ZDA_NAME_SIZE = 40; // a name holds at most 39 characters and its terminator
constexpr uint32_t GP_ZDA_MAGIC = 0x0041445A;
constexpr unsigned char GP_ZDA_SCRAMBLE_SEED = 0xB3;

// Field offsets inside one entry record.
constexpr int GP_ZDA_ENTRY_USIZE = 40;
constexpr int GP_ZDA_ENTRY_CSIZE = 44;
constexpr int GP_ZDA_ENTRY_OFFSET = 48;

int32_t gp_zda_read32(const unsigned char *bytes);
void gp_zda_write32(unsigned char *bytes, int32_t value);

// Header size from a 12-byte preamble; 0 when the magic does not match or the size is invalid.
int gp_zda_headersize(const unsigned char *preamble);

// Number of entries of a header copy that is as long as its own header size field says;
// 0 when the header is absent, carries no magic, or its table does not fit in the header.
int gp_zda_count(const unsigned char *header);

// Record of entry index (0 .. count - 1) of a header that gp_zda_count accepts.
const unsigned char *gp_zda_entry(const unsigned char *header, int index);

// Name of an entry record, or null when its field holds no terminator.
const char *gp_zda_entryname(const unsigned char *entry);

// Lookups by exact, case-sensitive name; the first match in table order wins. Each yields
// 0 for a missing entry, an unusable header or an invalid field. gp_zda_offset is the
// file position of the data (header size + data offset).
int gp_zda_offset(const unsigned char *header, const char *name);
int gp_zda_usize(const unsigned char *header, const char *name);
int gp_zda_csize(const unsigned char *header, const char *name);

// One zlib uncompress: *destinationLength holds the capacity on entry, the bytes produced
// on return. Yields zlib's result code.
int gp_uncompressZDA(unsigned char *destination, unsigned long *destinationLength,
                     const unsigned char *source, unsigned long sourceLength);

// The content scrambling: stored byte i = plain byte i XOR plain byte i - 1, the seed
// standing in before the first byte. Both work in place.
void gp_zda_scramble(unsigned char *data, size_t length);
void gp_zda_unscramble(unsigned char *data, size_t length);

// Reads the whole header of an open archive into a new heap block; null when the magic is
// wrong, the header size exceeds the file, or the read comes up short.
unsigned char *gp_zda_readheader(FILE *archive);

// Reads, checks, decompresses and unscrambles one entry of an open archive into a new heap
// block and stores its length through size (when given; 0 on failure). Yields null when the
// entry is missing, its sizes cannot be right, its data lies beyond the end of the file or
// its stream is damaged or longer than recorded. A shorter stream yields the shorter content.
unsigned char *gp_zda_readentry(FILE *archive, const unsigned char *header, const char *name, int *size);
