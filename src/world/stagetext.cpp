/*
 * Turns a drawing of a stage, one character per cell, into a Stage and back. The reader first
 * gathers legend lines and rows, and translates characters only after the last line, so a legend
 * line applies to the whole drawing wherever it stands. The writer uses the default legend where
 * it can and puts legend lines for other tiles on top, in the form readLegendLine accepts. Text
 * runs row by row while tiles are stored by column, so both directions go through Stage::at.
 */
#include "world/stagetext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>
#include <vector>

namespace {

struct LegendEntry {
    char symbol;
    int tile;
};

// Used in both directions, so symbols and tiles must each be unique here. Written texts do not
// repeat these pairs: changing one changes what existing drawings mean.
constexpr LegendEntry default_legend[] = {
    {'.', 0},  {'X', 21}, {'@', 65}, {'F', 17}, {'o', 41},  {'L', 26},  {'$', 137}, {'?', 20},
    {'b', 40}, {'%', 22}, {'H', 25}, {'P', 66}, {'^', 87},  {'!', 105}, {'t', 86},  {'*', 140},
    {'~', 85}, {'_', 88}, {'=', 69}, {'D', 27}, {'d', 28},  {'E', 47},  {'e', 48},  {'M', 9},
    {'B', 13}, {'W', 33}, {'A', 53}, {'S', 67}, {'s', 121},
};

constexpr char COMMENT = '#';
constexpr std::string_view LEGEND = "legend ";

// Character to tile, -1 for none.
using Legend = std::array<int, 128>;

Legend defaultLegend() {
    Legend legend;
    legend.fill(-1);
    for (const LegendEntry &entry : default_legend)
        legend[static_cast<unsigned char>(entry.symbol)] = entry.tile;
    return legend;
}

bool usableSymbol(char c) {
    // Keeps symbols within the 128 entries of a Legend. A '#' is refused because a row starting
    // with it would be skipped as a comment.
    return c > ' ' && c < 127 && c != COMMENT;
}

std::string where(int line, int column, std::string_view what) {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + std::string(what);
}

// Reads "legend C N" into the legend; the error (with its column) when it is not one.
std::optional<std::string> readLegendLine(std::string_view text, int line, Legend &legend) {
    // Columns in messages count from 1: "legend " has 7 characters, so the symbol is in column 8.
    const int symbolColumn = static_cast<int>(LEGEND.size()) + 1;
    if (text.size() < LEGEND.size() + 1 || !usableSymbol(text[LEGEND.size()])) {
        return where(line, symbolColumn, "a legend line needs a printable character other than '#'");
    }
    const char symbol = text[LEGEND.size()];
    std::string_view number = text.substr(LEGEND.size() + 1);
    const size_t spaces = number.find_first_not_of(' ');
    // 0 means that no space follows the symbol, as in "legend X5"; npos means that nothing but
    // spaces, or nothing at all, follows.
    if (spaces == 0 || spaces == std::string_view::npos) {
        return where(line, symbolColumn + 1,
                     "a legend line needs a space and a tile number after the character");
    }
    number.remove_prefix(spaces);
    int tile = -1;
    const auto [end, status] = std::from_chars(number.data(), number.data() + number.size(), tile);
    // from_chars stops at the first character it cannot use, so end must be the end of the line:
    // "21x" and a trailing space are refused. The range makes the later cast to uint8_t lossless.
    if (status != std::errc() || end != number.data() + number.size() || tile < 0 || tile > 255) {
        return where(line, symbolColumn + 1 + static_cast<int>(spaces), "the tile number must be 0 to 255");
    }
    legend[static_cast<unsigned char>(symbol)] = tile;
    return std::nullopt;
}

} // namespace

char legendChar(int tile) {
    for (const LegendEntry &entry : default_legend) {
        if (entry.tile == tile) return entry.symbol;
    }
    return 0;
}

std::optional<Stage> parseStageText(std::string_view text, std::string *why) {
    auto fail = [why](std::string reason) -> std::optional<Stage> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    Legend legend = defaultLegend();
    // The views point into the caller's text. The line number is kept because comments and legend
    // lines make it differ from the row number.
    std::vector<std::pair<int, std::string_view>> rows; // line number, text

    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a final newline the last line takes the rest, and the text becomes empty, which
        // ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        lineNumber++;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Blank lines are caught first, so front() has a character to read. A '#' further along a
        // row is no comment and fails later as an unknown symbol.
        if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == COMMENT) continue;
        // No valid row is lost here, since a space can never be a symbol.
        if (line.starts_with(LEGEND)) {
            if (auto error = readLegendLine(line, lineNumber, legend)) return fail(*error);
            continue;
        }
        if (rows.size() == STAGE_ROWS) return fail(where(lineNumber, 1, "a stage has only 12 rows"));
        if (!rows.empty() && line.size() != rows.front().second.size()) {
            // Points at the first missing or extra cell: against a first row of 18, a row of 15
            // reports column 16 and a row of 20 reports column 19.
            const int column = static_cast<int>(std::min(line.size(), rows.front().second.size())) + 1;
            return fail(
                where(lineNumber, column,
                      "every row must be " + std::to_string(rows.front().second.size()) + " columns long"));
        }
        if (line.size() > MAX_STAGE_COLUMNS) {
            return fail(where(lineNumber, MAX_STAGE_COLUMNS + 1,
                              "a stage has at most " + std::to_string(MAX_STAGE_COLUMNS) + " columns"));
        }
        rows.emplace_back(lineNumber, line);
    }
    if (rows.size() != STAGE_ROWS) {
        return fail(where(lineNumber, 1, "a stage needs 12 rows, found " + std::to_string(rows.size())));
    }

    Stage stage;
    const int columns = static_cast<int>(rows.front().second.size());
    stage.tiles.assign(static_cast<size_t>(columns) * STAGE_ROWS, 0);
    for (int row = 0; row < STAGE_ROWS; row++) {
        const auto [line, cells] = rows[row];
        for (int column = 0; column < columns; column++) {
            const unsigned char symbol = cells[column];
            // The size test must come first, as bytes from 128 up lie outside the legend array.
            if (symbol >= legend.size() || legend[symbol] < 0) {
                std::string shown = symbol >= ' ' && symbol < 127 ? std::string(1, static_cast<char>(symbol))
                                                                  : "\\x" + std::to_string(symbol);
                return fail(where(line, column + 1, "'" + shown + "' is not in the legend"));
            }
            stage.at(column, row) = static_cast<uint8_t>(legend[symbol]);
        }
    }
    return stage;
}

std::optional<std::string> writeStageText(const Stage &stage) {
    std::array<bool, 256> present{};
    for (uint8_t tile : stage.tiles)
        present[tile] = true;

    // Tile to character: the default legend, then characters the stage leaves free for the
    // tiles it has no character for.
    std::array<char, 256> symbolOf{};
    std::array<bool, 128> taken{};
    // Only tiles present in the stage claim their default character. Without tile 21, 'X' is free
    // for another tile, and its legend line then overrides the default when read.
    for (const LegendEntry &entry : default_legend) {
        if (present[entry.tile]) {
            symbolOf[entry.tile] = entry.symbol;
            taken[static_cast<unsigned char>(entry.symbol)] = true;
        }
    }
    // Letters and digits first, they read best; then any other free character.
    std::string candidates = "abcfghijklmnpqruvwxyzCGIJKNOQRTUVYZ0123456789";
    // Letters and digits are added a second time, which does no harm because the search skips
    // characters already taken.
    for (char c = '!'; c < 127; c++) {
        if (usableSymbol(c)) candidates += c;
    }
    std::string legendLines;
    for (int tile = 0; tile < 256; tile++) {
        if (!present[tile] || symbolOf[tile]) continue;
        const auto free = std::find_if(candidates.begin(), candidates.end(),
                                       [&taken](char c) { return !taken[static_cast<unsigned char>(c)]; });
        // There are 93 usable characters, '!' to '~' without '#', so a stage with more different
        // tiles cannot be written as text.
        if (free == candidates.end()) return std::nullopt;
        taken[static_cast<unsigned char>(*free)] = true;
        symbolOf[tile] = *free;
        // Tiles are served in rising order: if the first one without a character is 5 and 'a' is
        // free, the line is "legend a 5".
        legendLines += std::string(LEGEND) + *free + ' ' + std::to_string(tile) + '\n';
    }

    std::string text = legendLines;
    for (int row = 0; row < STAGE_ROWS; row++) {
        // Every tile has a character by now, from the default legend or from the loop above, so no
        // zero byte reaches the text.
        for (int column = 0; column < stage.columns(); column++)
            text += symbolOf[stage.at(column, row)];
        text += '\n';
    }
    return text;
}
