/*
 * Settles which folder the archives are read from and which one takes the files the game writes,
 * then hands both out as C strings. locateGameFiles has to run before the getters are relied on,
 * since until then both answer with paths relative to the working directory. The getters return
 * pointers into the two shared strings, so a pointer taken earlier may dangle once locateGameFiles
 * assigns them.
 */
#include "data/paths.h"

#include "app/debug.h"
#include "data/winzda.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

#ifndef QUOBB_INSTALL_DATADIR
#define QUOBB_INSTALL_DATADIR "/usr/local/share/games/quobb3"
#endif

namespace fs = std::filesystem;

namespace {

std::string archiveFolder = "./data";
std::string files = "./";
bool installed = false; // files go to the user's folder, made on first use
bool fileDirChecked = false;

std::string executableDir() {
    char path[PATH_MAX];
    // readlink does not end the path with a zero, so one byte is kept free for it.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return "";
    path[length] = '\0';
    return fs::path(path).parent_path().string();
}

// An empty HOME counts as unset, and the password database answers instead.
const char *homeDir() {
    if (const char *home = std::getenv("HOME"); home && *home) return home;
    const passwd *user = getpwuid(getuid());
    return user ? user->pw_dir : "";
}

} // namespace

std::vector<std::string> installedArchiveDirs() {
    std::vector<std::string> dirs;
    if (const std::string exe = executableDir(); !exe.empty()) {
        dirs.push_back(exe + "/data");
        // Normalizing works on the text alone, so the folder need not exist:
        // /usr/games/../share/games/quobb3 becomes /usr/share/games/quobb3.
        dirs.push_back(fs::path(exe + "/../share/games/quobb3").lexically_normal().string());
    }
    dirs.push_back(QUOBB_INSTALL_DATADIR);
    return dirs;
}

std::vector<std::string> missingArchives(const std::string &dir) {
    std::vector<std::string> missing;
    for (const char *kind : archives)
        if (const std::string name = std::string(kind) + ".zda";
            access((dir + "/" + name).c_str(), R_OK) != 0)
            missing.push_back(name);
    return missing;
}

std::string firstArchiveDir(const std::vector<std::string> &dirs) {
    for (const std::string &dir : dirs)
        if (missingArchives(dir).empty()) return dir;
    return "";
}

std::string userFileDir(const char *xdgDataHome, const char *home) {
    // Relative values are to be ignored, so a stray setting never scatters files about.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/quobb3/";
    return std::string(home) + "/.local/share/quobb3/";
}

void locateGameFiles() {
    std::error_code failed;
    // With the error_code overload, a ./data that cannot be examined counts as absent instead of
    // throwing.
    if (fs::is_directory("./data", failed)) return; // as on the handheld: everything here
    const std::vector<std::string> dirs = installedArchiveDirs();
    archiveFolder = firstArchiveDir(dirs);
    if (archiveFolder.empty()) {
        // A folder holding some archives is most likely the one meant: name what it lacks.
        for (const std::string &dir : dirs)
            if (const std::vector<std::string> missing = missingArchives(dir); missing.size() < ZDA_KINDS) {
                // missing[0] exists, because firstArchiveDir found no folder whose list is empty.
                std::string names = missing[0];
                for (size_t i = 1; i < missing.size(); i++)
                    names += ", " + missing[i];
                error(("Missing game archives in " + dir).c_str(), names.c_str());
            }
        std::string searched = "./data";
        for (const std::string &dir : dirs)
            searched += ", " + dir;
        error("No game data found (the archives gfx.zda, maps.zda, music.zda and sound.zda); searched",
              searched.c_str());
    }
    files = userFileDir(std::getenv("XDG_DATA_HOME"), homeDir());
    installed = true;
}

const char *archiveDir() {
    return archiveFolder.c_str();
}

const char *gameFileDir() {
    // The flag is set before the attempt, so a failure is neither retried nor reported again.
    // While ./data is in use, installed stays false and nothing is created.
    if (installed && !fileDirChecked) {
        fileDirChecked = true;
        std::error_code failed;
        // Missing parent folders are made too, and a folder that already exists is no error.
        fs::create_directories(files, failed);
        if (failed)
            std::printf("Unable to create %s for the settings, hiscores and saved progress: %s\n",
                        files.c_str(), failed.message().c_str());
    }
    return files.c_str();
}
