/*
 * Converts a stage between its stored bytes and a Stage, checking the announced size before
 * copying any tile.
 */
#include "world/stagefile.h"

#include <cassert>

std::optional<Stage> parseStage(std::span<const uint8_t> bytes, std::string *why) {
    auto fail = [why](std::string reason) -> std::optional<Stage> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (bytes.size() < 2) return fail("no stage header");
    // The low byte comes first: 0x3f 0x01 is 319, so 320 columns. Adding one means that a header
    // cannot announce an empty stage.
    const size_t columns = (bytes[0] | bytes[1] << 8) + 1;
    const size_t cells = columns * STAGE_ROWS;
    // The subtraction cannot wrap, because fewer than two bytes were refused above.
    if (bytes.size() - 2 < cells) {
        return fail("the header announces " + std::to_string(columns) + " columns but only " +
                    std::to_string((bytes.size() - 2) / STAGE_ROWS) + " are stored");
    }
    Stage stage;
    stage.tiles.assign(bytes.begin() + 2, bytes.begin() + 2 + cells);
    return stage;
}

std::vector<uint8_t> writeStage(const Stage &stage) {
    const int columns = stage.columns();
    assert(columns >= 1 && columns <= MAX_STAGE_COLUMNS);
    std::vector<uint8_t> bytes;
    bytes.reserve(2 + stage.tiles.size());
    bytes.push_back(static_cast<uint8_t>((columns - 1) & 0xff));
    bytes.push_back(static_cast<uint8_t>((columns - 1) >> 8));
    // Copies whole columns only, so the tile bytes match the count in the header.
    bytes.insert(bytes.end(), stage.tiles.begin(),
                 stage.tiles.begin() + static_cast<size_t>(columns) * STAGE_ROWS);
    return bytes;
}
