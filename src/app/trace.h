#pragma once

// The -trace log: one line per game event ("screen warning", "death 3 spikes", ...),
// for end-to-end tests and the stage solution runs. Without -trace nothing is written.

// Opens FILE for the events of this run; returns false when it cannot be created. A write
// that fails later (a full disk) is fatal, naming the file.
bool traceOpen(const char *path);
void traceClose();

// Writes one event line, formatted like printf; a newline is added. Does nothing when
// no trace file is open.
[[gnu::format(printf, 1, 2)]] void trace(const char *format, ...);
