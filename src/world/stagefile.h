#pragma once

// The stored stage: a little-endian 16-bit count of columns minus one, then one byte per
// cell, column-major with 12 rows (the byte at 2 + c * 12 + r is column c, row r).
// Bytes after the tiles are ignored.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

constexpr int STAGE_ROWS = 12;
constexpr int MAX_STAGE_COLUMNS = 65536; // what the header can count
// What a stage may use: the scene finds its columns from a 16-bit view position, so a
// stage is at most 65536 pixels long.
constexpr int MAX_PLAYABLE_COLUMNS = 4096;

struct Stage {
    std::vector<uint8_t> tiles; // column-major, columns() * 12 cells

    int columns() const { return static_cast<int>(tiles.size() / STAGE_ROWS); }
    uint8_t &at(int column, int row) { return tiles[static_cast<size_t>(column) * STAGE_ROWS + row]; }
    uint8_t at(int column, int row) const { return tiles[static_cast<size_t>(column) * STAGE_ROWS + row]; }
};

// The stage in bytes, or nothing when they cannot be a stage (no header, or fewer tiles
// than the header announces); the reason goes to *why when given.
std::optional<Stage> parseStage(std::span<const uint8_t> bytes, std::string *why = nullptr);

// The stage as stored; it must have 1 to MAX_STAGE_COLUMNS columns.
std::vector<uint8_t> writeStage(const Stage &stage);
