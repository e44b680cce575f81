/*
 * Turns text art into stages and maps back into text. Both ways of using a picture go through the
 * stage text parser; loadPicture then enters the stage as the game would, while usePicture only
 * copies its tiles.
 */
#include "fixture.h"

#include "base/gamestate.h"
#include "world/actors.h"
#include "world/loader.h"
#include "world/map.h"
#include "world/stagetext.h"

#include <gtest/gtest.h>

#include <algorithm>

Stage picture(const std::vector<std::string> &rows, const std::string &legend) {
    std::string text = legend + "\n";
    const size_t width = rows.empty() ? 1 : rows.front().size();
    // Padding goes in before the drawn rows, so two rows become rows 10 and 11.
    for (size_t row = rows.size(); row < MAP_ROWS; row++)
        text += std::string(width, '.') + "\n";
    for (const std::string &row : rows)
        text += row + "\n";
    std::string why;
    std::optional<Stage> stage = parseStageText(text, &why);
    if (!stage) {
        ADD_FAILURE() << "bad picture: " << why;
        // A valid empty stage of one column lets the caller carry on after the failure is
        // recorded.
        return Stage{std::vector<uint8_t>(MAP_ROWS, 0)};
    }
    return *stage;
}

void freshStart(int stageLevel) {
    level = stageLevel;
    forgetStartPoint();
    resetWorld();
}

bool loadPicture(const std::vector<std::string> &rows, const std::string &legend, int stageLevel) {
    freshStart(stageLevel);
    return enterStage(picture(rows, legend));
}

void usePicture(const std::vector<std::string> &rows, const std::string &legend) {
    const Stage stage = picture(rows, legend);
    // Must come before the copies, which need both maps to have room for the stage's columns.
    ASSERT_TRUE(allocMaps(stage.columns()));
    std::copy(stage.tiles.begin(), stage.tiles.end(), mapData);
    std::copy(stage.tiles.begin(), stage.tiles.end(), mapOri);
    step = 0;
}

std::string mapRow(int row, const int *map) {
    if (!map) map = mapData;
    std::string text;
    for (int column = 0; column < mapLength; column++) {
        // Maps are stored column by column: column 2, row 10 is at 2 * 12 + 10 = 34.
        const int tile = map[column * MAP_ROWS + row];
        const char symbol = legendChar(tile);
        text += symbol ? std::string(1, symbol) : "{" + std::to_string(tile) + "}";
    }
    return text;
}

std::vector<std::string> mapRows(const int *map) {
    std::vector<std::string> rows;
    for (int row = 0; row < MAP_ROWS; row++)
        rows.push_back(mapRow(row, map));
    return rows;
}
