#pragma once

// The single fatal exit: writes "message: detail" (detail "unknown" when null) to
// standard output and ends the process with status 1, releasing nothing.
[[noreturn]] void error(const char *message, const char *detail);

// The fatal exit of a file the game cannot write: "Unable to write PATH: reason", the
// reason that of the errno value given.
[[noreturn]] void errorWriting(const char *path, int errnum);
