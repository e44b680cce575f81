#pragma once

#include <cstdio>

// The four archives in ./data (or where paths.h found them), addressed by kind.
enum { ZDA_GFX = 0, ZDA_MUSIC = 1, ZDA_MAPS = 2, ZDA_SOUND = 3 };
constexpr int ZDA_KINDS = 4;

// Archive names by kind: "gfx", "music", "maps", "sound" (file ./data/NAME.zda).
extern const char *const archives[ZDA_KINDS];

// Per kind: the open archive file and the in-memory copy of its header, or null.
extern FILE *zda_file[ZDA_KINDS];
extern unsigned char *zda_full_header[ZDA_KINDS];

// Clears every slot and loads the four headers; a missing archive just yields no entries.
void openArchives();

// 0 when the header was read now; 1 when it was loaded already or cannot be read.
int loadZDAHeader(int kind);

// The plain content of entry "NAME.EXTENSION" of an archive in a new heap block (the caller
// frees it), its length stored through size when given; null when there is none.
unsigned char *loadZDAFile(int kind, const char *name, const char *extension, int *size);

// loadZDAFile for a complete entry name.
unsigned char *uncompressZDA(int kind, const char *entryName, int *size);

void openID(int kind);   // opens the kind's file if it is not open; reads no header
void closeID(int kind);  // closes the kind's file if it is open
void closeZDA(int kind); // closes the file and releases the header copy
void closeArchives();    // closeZDA for every kind
