/*
 * Takes a stage number from a file's name and a stage from its bytes, leaving the judgement of the
 * contents to parseStage.
 */
#include "stageio.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

int stageNumberFromName(const std::string &path) {
    std::smatch match;
    const std::string name = std::filesystem::path(path).stem().string();
    // The whole stem must match, so a name with a third digit after quobb3 falls through to 1.
    if (std::regex_match(name, match, std::regex("quobb3([0-9][0-9])"))) return std::stoi(match[1]);
    return 1;
}

std::optional<Stage> readStageFile(const std::string &path, std::string *why) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) {
        *why = "cannot read the file";
        return std::nullopt;
    }
    const std::string data = bytes.str();
    return parseStage({reinterpret_cast<const uint8_t *>(data.data()), data.size()}, why);
}
