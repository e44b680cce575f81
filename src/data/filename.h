#pragma once

// Shared result buffer of filename; overwritten by the next call.
extern char fname_buf[1024];

// Path of a file the game writes itself, below the folder of its own files (the current
// directory unless installed, see paths.h): "./NAME.EXTENSION", or
// "./DIRECTORY/NAME.EXTENSION" when a directory is given. Returns fname_buf.
char *filename(const char *directory, const char *name, const char *extension);
