/*
 * Turns moves into one line of text and back. Reading works left to right on one shrinking view:
 * the letter picks a chunk index, then ReadCell takes a cell off the front twice with a '>'
 * between, and the first mismatch returns the quoted text and a reason instead of a move.
 */
#include "puzzle/move.h"

#include <charconv>

#include "base/terminal_text.h"

namespace puzzle {
namespace {

std::string CellText(const LevelData& level, int index) {
    return std::to_string(level.RowOf(index)) + "," + std::to_string(level.CollumnOf(index));
}

// "r,c" with both on the grid; advances `text` past it.
std::optional<int> ReadCell(const LevelData& level, std::string_view& text) {
    int row = -1, collumn = -1;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, row);
    // The end test comes before *r.ptr because a text that stops after the row leaves nothing to
    // read there.
    if (r.ec != std::errc() || r.ptr == end || *r.ptr != ',') return std::nullopt;
    auto c = std::from_chars(r.ptr + 1, end, collumn);
    if (c.ec != std::errc()) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(c.ptr - text.data()));
    // from_chars accepts a minus sign, so negative numbers reach this test.
    if (row < 0 || collumn < 0 || row >= level.size || collumn >= level.size) return std::nullopt;
    return level.IndexOf(row, collumn);
}

}  // namespace

std::string MoveText(const LevelData& level, const Move& move) {
    return std::string(1, move.letter) + " " + CellText(level, move.from) + ">" + CellText(level, move.to);
}

MoveRead ReadMove(const LevelData& level, std::string_view text) {
    const auto refuse = [&](const std::string& why) {
        return MoveRead{std::nullopt, "\"" + base::TerminalSafe(text.substr(0, 40)) + "\": " + why};
    };
    if (text.size() < 2 || text[1] != ' ') return refuse("a move reads 'letter row,collumn>row,collumn'");
    int chunk = -1;
    for (std::size_t c = 0; c < level.chunks.size(); ++c)
        if (level.chunks[c].letter == text[0]) chunk = static_cast<int>(c);
    if (chunk < 0) return refuse("no chunk of the level has that letter");
    // For "b 2,2>2,0" rest starts as "2,2>2,0", is ">2,0" after the first cell and empty after the
    // second.
    std::string_view rest = text.substr(2);
    const std::optional<int> from = ReadCell(level, rest);
    if (!from || rest.empty() || rest.front() != '>') return refuse("the first cell is not 'row,collumn>' on the grid");
    rest.remove_prefix(1);
    const std::optional<int> to = ReadCell(level, rest);
    if (!to || !rest.empty()) return refuse("the second cell is not 'row,collumn' on the grid");
    return {Move{chunk, text[0], *from, *to}, ""};
}

}  // namespace puzzle
