#pragma once

#include <cstdio>

// The settings file ./quobb3.cfg: lines of name=value for the three volumes (mus_volume,
// sfx_volume, gph_volume), the pad buttons (j_NAME) and the keyboard keys (k_NAME) of the
// stored controls of the control table.

// Writes the volume and button lines, then the key lines; a failed write keeps the old file.
void dumpConfig();

// Applies whatever the file holds over the current settings, then re-applies the hardware
// volume. Prefixes count wherever they stand, not only at line starts; volumes outside 0..100
// become 100. A key or button without a line, or with a number no key or pad button has,
// keeps its value. A missing or empty file changes nothing.
void loadConfig();

// One key line: "k_NAME=c" for the letters a..z, "k_NAME=NUMBER" otherwise.
void dumpKey(const char *name, int key, FILE *file);
