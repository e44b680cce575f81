#pragma once

#include <cstddef>

// Replaces the file at path with exactly these bytes, or leaves it untouched: the bytes go
// to a temporary file beside it, reach the disk, and only then does a rename put them in
// place. A crash or power cut mid-write never leaves a damaged file. A path that is a symbolic
// link is written where the link points. False on any failure.
bool atomicWrite(const char *path, const void *data, size_t size);

// Removes what a write to path interrupted by a crash left beside the file (the same
// temporary atomicWrite uses), so that it does not lie there until the next save. The
// readers of the saved files call it before reading.
void removeStaleTemporary(const char *path);
