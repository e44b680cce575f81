#pragma once

// The single fatal exit: writes "message: detail" (detail "unknown" when null) to
// standard output and ends the process with status 1, releasing nothing.
[[noreturn]] void error(const char *message, const char *detail);
