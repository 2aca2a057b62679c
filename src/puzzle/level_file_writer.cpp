#include "puzzle/level_file_writer.h"

#include <charconv>
#include <sstream>

#include "puzzle/chunk_shape_table.h"
#include "puzzle/stage_position_defaults.h"

namespace puzzle {
namespace {

// The shortest decimal text that reads back as exactly this float.
std::string Exact(float value) {
    char buf[32];  // the longest float, "-1.17549435e-38", fits many times over
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

void WritePointIfSet(std::ostream& out, const char* key, Point3 value, Point3 derived) {
    if (value == derived) return;
    out << key << " = " << Exact(value.x) << ' ' << Exact(value.y) << ' ' << Exact(value.z) << '\n';
}

// Written top row first: the far line of the grid.
template <class CellChar>
void WriteLayer(std::ostream& out, const char* header, const LevelData& level, CellChar cellChar) {
    out << header << '\n';
    for (int collumn = level.size - 1; collumn >= 0; --collumn) {
        for (int row = 0; row < level.size; ++row) out << (row ? " " : "") << cellChar(level.IndexOf(row, collumn));
        out << '\n';
    }
}

}  // namespace

std::string LevelFileWriter::Write(const LevelData& level) {
    std::ostringstream out;
    // A reader drops one carriage return before each line's end, so a name that ends in one
    // gets another to lose.
    out << "name = " << level.name << (level.name.ends_with('\r') ? "\r\n" : "\n");
    if (!level.chapter.empty()) out << "chapter = " << level.chapter << (level.chapter.ends_with('\r') ? "\r\n" : "\n");
    out << "fieldOfView = " << Exact(level.fieldOfView) << '\n';
    out << "runSpeedMultiplier = " << Exact(level.runSpeedMultiplier) << '\n';
    LevelData derived = level;
    StagePositionDefaults::Apply(derived);
    WritePointIfSet(out, "playerInitialPos", level.playerInitialPos, derived.playerInitialPos);
    WritePointIfSet(out, "playerDancingPos", level.playerDancingPos, derived.playerDancingPos);
    WritePointIfSet(out, "BearPosOne", level.bearPosOne, derived.bearPosOne);
    WritePointIfSet(out, "bearDancingPos", level.bearDancingPos, derived.bearDancingPos);
    out << '\n';
    WriteLayer(out, "water:", level, [&](int i) {
        if (i == level.startIndex) return 'S';
        if (i == level.destinationIndex) return 'D';
        return level.blocked[i] ? 'X' : '.';
    });
    std::string ice(level.cellCount(), '.');
    for (const LevelChunk& c : level.chunks)
        for (int z = 0; z < ChunkShapeTable::CellsZ(c.chunkType); ++z)
            for (int x = 0; x < ChunkShapeTable::CellsX(c.chunkType); ++x)
                ice[level.IndexOf(c.row + x, c.collumn + z)] = c.letter;
    out << '\n';
    WriteLayer(out, "ice:", level, [&](int i) { return ice[i]; });
    return out.str();
}

}  // namespace puzzle
