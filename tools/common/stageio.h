#pragma once

// What the stage tools share about stage files on disk.

#include "world/stagefile.h"

#include <optional>
#include <string>

// The stage number a file is named for (quobb305.bin is stage 5, quobb300 the title
// stage); 1 for any other name, as a stage made to be played.
int stageNumberFromName(const std::string &path);

// The stage in the file, or nothing with the reason in *why.
std::optional<Stage> readStageFile(const std::string &path, std::string *why);
