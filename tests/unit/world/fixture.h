#pragma once

// Stages for world tests, drawn as text art in the stage text legend (world/stagetext.h),
// so that a test reads like a picture of its situation.

#include "world/stagefile.h"

#include <string>
#include <vector>

// The stage of these rows; fewer than 12 rows are the bottom of the stage, with empty rows
// above. Extra "legend C N" lines go in legend.
Stage picture(const std::vector<std::string> &rows, const std::string &legend = "");

// The state of a fresh entry into stage `stageLevel`: start at (16, 100) without a
// checkpoint, all monster and animation slots free.
void freshStart(int stageLevel = 1);

// Loads picture(rows, legend) as a fresh entry into stage `stageLevel` would: the start at
// (16, 100) unless a marker says otherwise, all monster and animation slots free. Returns
// whether the stage loaded.
bool loadPicture(const std::vector<std::string> &rows, const std::string &legend = "", int stageLevel = 1);

// Puts picture(rows, legend) into both maps exactly as drawn: nothing is scanned, removed
// or counted.
void usePicture(const std::vector<std::string> &rows, const std::string &legend = "");

// Row `row` of a map (the live map unless given) in the default legend; tiles without a
// character show as {N}.
std::string mapRow(int row, const int *map = nullptr);
// The whole map, top row first.
std::vector<std::string> mapRows(const int *map = nullptr);
