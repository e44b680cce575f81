#pragma once

#include <cstdio>

// Length in bytes of an open file, with the position left at its start; 0 when a seek or
// the position query fails.
long binfilesize(FILE *file);

// Reads a whole file into a new heap block (released with free) and stores its length
// through size when given. Returns null, with no message, when the file is missing,
// empty, unreadable or too large to address with an int.
unsigned char *loadBINFile(const char *path, int *size);

// loadBINFile for at most the first `most` bytes: a longer file is read only that far.
unsigned char *loadBINFileHead(const char *path, int most, int *size);
