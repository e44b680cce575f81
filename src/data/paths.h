#pragma once

#include <string>
#include <vector>

// Where the game finds its archives and keeps its own files. Run from a folder that holds
// data/, both are that folder, as on the handheld. Otherwise the archives are those
// installed with the game, and the settings, hiscores and saved progress live in
// $XDG_DATA_HOME/quobb3 (~/.local/share/quobb3 by default).

// Chooses the folders once at start-up; no archives anywhere is fatal, naming the places
// searched.
void locateGameFiles();

// The folder holding the four archives, without a trailing slash ("./data" by default).
const char *archiveDir();

// The folder of the game's own files, ending in a slash ("./" by default). The first call
// creates it when missing; a failure says so once, and the files then simply fail to write.
const char *gameFileDir();

// The archive folders to try when ./data is absent, in order: beside the executable (a
// build folder), the games share folder of its install prefix (the program is in
// PREFIX/games), then the folder of the prefix it was built for.
std::vector<std::string> installedArchiveDirs();

// The file names of the archives missing from dir ("maps.zda", ...), in kind order.
std::vector<std::string> missingArchives(const std::string &dir);

// The first of dirs that holds all four archives, or "" when none does: a folder with only
// some of them never hides a complete one after it.
std::string firstArchiveDir(const std::vector<std::string> &dirs);

// The folder for the game's own files under the XDG rules: $XDG_DATA_HOME/quobb3/ when it
// is an absolute path, else HOME/.local/share/quobb3/.
std::string userFileDir(const char *xdgDataHome, const char *home);
