/*
 * Turns the text of a level file into a LevelData, or into the first fault found with its line and
 * column. LevelFileReader first splits the whole text into two Layers and a set of key values, so
 * keys may stand before or after the grids. It then checks the water layer, lays the ice over it
 * and fills in the stage positions, in that order, because the ice needs the grid size and the
 * marked cells that the water gives. The steps share level_, which they build up, and error_, and
 * each returns false to stop the chain. ParseFile adds the file checks and hands the bytes to
 * Parse.
 */
#include "puzzle/level_file_parser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "base/terminal_text.h"
#include "puzzle/chunk_shape_table.h"
#include "puzzle/stage_position_defaults.h"

namespace puzzle {
namespace {

// A written character with its place in the file, kept so that checks made after reading can still
// point at it. Line and column count from 1, and the column counts bytes of the raw line, blanks
// included: in ". . X" the X is at column 5.
struct Cell {
    char c = '.';
    int line = 0;
    int column = 0;
};

// A cell by its place in the written grid.
struct GridCell {
    // Counts from 0 at the top, so it runs against LevelChunk::collumn, which counts from the
    // bottom row; IndexOfCell and AddChunk do the flip.
    int writtenRow = 0;
    int x = 0;
};

// One grid layer as written: rows of cells, top row first.
struct Layer {
    // Separate from rows, because a header without rows and a layer that is not there at all are
    // treated differently.
    bool present = false;
    int headerLine = 0;
    std::vector<std::vector<Cell>> rows;
    // Runs parallel to rows. It can't be worked out from headerLine, since comment lines may stand
    // between rows.
    std::vector<int> rowLines;
};

// Strips spaces and tabs but not carriage returns, so a name that still ends in one after
// ReadLines has dropped its own keeps it, as LevelFileWriter expects.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// Anything but visible ASCII is shown as its byte value, so a stray control byte or a piece of a
// UTF-8 character can't garble the message. The cast matters where char is signed: byte 0xe9 would
// otherwise print as 0xffffffe9.
std::string Shown(char c) {
    if (c >= 0x21 && c <= 0x7e) return std::string("'") + c + "'";
    char buf[16];
    std::snprintf(buf, sizeof buf, "byte 0x%02x", static_cast<unsigned char>(c));
    return buf;
}

// Text from the file as it may be quoted in a message: escaped for a terminal, and long text
// cut short.
std::string Quoted(const std::string& text) {
    constexpr std::size_t kMost = 40;
    // Cut before escaping, so the cut can't fall in the middle of an escape; the limit therefore
    // counts bytes of the file, not characters shown.
    const std::string shown = base::TerminalSafe(std::string_view(text).substr(0, kMost));
    return "'" + shown + (text.size() > kMost ? "..." : "") + "'";
}

enum class NumberRead { Ok, NotANumber, OutOfRange };

// Plain decimal text only; a value too large for a float (or infinite) is out of range, not
// something other than a number.
NumberRead ParseFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out, std::chars_format::general);
    // The whole text must be used up, so "60deg" and "1,2,3" are not numbers. A leading '+' is
    // refused too, because from_chars does not take one.
    if (ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range)) return NumberRead::NotANumber;
    // from_chars reads "nan" and "inf" as valid floats, so both need their own test. A NaN let
    // through would pass the range checks in ReadNumber and ReadPoint, as its comparisons are
    // false.
    if (std::isnan(out)) return NumberRead::NotANumber;
    if (ec == std::errc::result_out_of_range || std::isinf(out)) return NumberRead::OutOfRange;
    return NumberRead::Ok;
}

// Reads one text, once: Run moves level_ out on success. Every fault goes through Fail, whose
// false return ends the run, so error_ holds the first one.
class LevelFileReader {
public:
    LevelFileReader(const std::string& text, const std::string& fileName) : text_(text) {
        error_.fileName = fileName;
        level_.fileName = fileName;
        // The default when the file has no name key: "levels/03.level" gives "03".
        level_.name = std::filesystem::path(fileName).stem().string();
    }

    LevelParseResult Run() {
        LevelParseResult result;
        // The order is fixed: ReadIce uses the size, blocked cells and start and destination
        // indices set by ReadWater, and ApplyValues runs once those are known. The && stops at the
        // first step that fails.
        if (ReadLines() && ReadWater() && ReadIce() && ApplyValues()) result.level = std::move(level_);
        else result.error = error_;
        return result;
    }

private:
    // Returns false so that a caller can record the fault and leave in one statement. Line and
    // column 0 mean the fault belongs to the whole file.
    bool Fail(int line, int column, std::string reason) {
        error_.line = line;
        error_.column = column;
        error_.reason = std::move(reason);
        return false;
    }

    // Sorts lines into layers and keys without judging the cells. A non-null section means that
    // grid rows are expected; a blank line or a key line ends it, a comment line does not.
    bool ReadLines() {
        // Editors on some systems start a file with a UTF-8 byte-order mark.
        constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
        std::istringstream in(text_.starts_with(kByteOrderMark) ? text_.substr(kByteOrderMark.size()) : text_);
        std::string raw;
        int lineNo = 0;
        Layer* section = nullptr;
        Layer* gapIn = nullptr;  // the layer a blank line just ended
        int gapLine = 0;
        while (std::getline(in, raw)) {
            ++lineNo;
            // Lets files with CRLF line ends read the same as those with LF; exactly one is
            // dropped.
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
            const std::string line = Trim(raw);
            if (line.empty()) {
                // Noted only while a layer is open, so after several blank lines gapLine still
                // names the first. Whether the gap is a fault depends on what follows.
                if (section) gapIn = section, gapLine = lineNo;
                section = nullptr;
                continue;
            }
            if (line[0] == '#') continue;
            Layer* const gap = std::exchange(gapIn, nullptr);
            if (line == "water:" || line == "ice:") {
                Layer& layer = line == "water:" ? water_ : ice_;
                if (layer.present)
                    return Fail(lineNo, 1, "second " + line.substr(0, line.size() - 1) +
                                               " layer (the first begins at line " +
                                               std::to_string(layer.headerLine) + ")");
                layer.present = true;
                layer.headerLine = lineNo;
                section = &layer;
                continue;
            }
            if (line.find('=') != std::string::npos) {
                section = nullptr;
                // Passes raw rather than the trimmed line, so that columns count the indentation.
                if (!ReadKey(raw, lineNo)) return false;
                continue;
            }
            if (!section) {
                if (gap)
                    return Fail(gapLine, 1, std::string("blank line inside the ") +
                                                (gap == &water_ ? "water" : "ice") +
                                                " layer: a layer's rows follow one another without gaps");
                if (line.back() == ':')
                    return Fail(lineNo, 1, "unknown layer " + Quoted(line) + " (the layers are 'water:' and 'ice:')");
                return Fail(lineNo, 1, "expected 'key = value' or a layer header ('water:' or 'ice:')");
            }
            std::vector<Cell> row;
            for (std::size_t i = 0; i < raw.size(); ++i)
                if (raw[i] != ' ' && raw[i] != '\t') row.push_back({raw[i], lineNo, static_cast<int>(i) + 1});
            section->rows.push_back(std::move(row));
            section->rowLines.push_back(lineNo);
        }
        return true;
    }

    // Splits at the first '=', so a value may itself contain one. Values are checked here, but
    // stage positions wait in points_ until ApplyValues.
    bool ReadKey(const std::string& raw, int lineNo) {
        const auto eq = raw.find('=');
        const std::string key = Trim(raw.substr(0, eq));
        const std::string value = Trim(raw.substr(eq + 1));
        // Where a fault in the value is reported, counting from 1: in "name = Bay" it is 8. With
        // no value it is one past the end of the line.
        const int valueColumn = static_cast<int>(raw.find_first_not_of(" \t", eq + 1) == std::string::npos
                                                     ? raw.size() + 1
                                                     : raw.find_first_not_of(" \t", eq + 1) + 1);
        if (auto seen = keyLines_.find(key); seen != keyLines_.end())
            return Fail(lineNo, 1, "second " + Quoted(key) + " (the first is at line " + std::to_string(seen->second) + ")");
        keyLines_[key] = lineNo;
        if (key == "name") {
            if (value.empty()) return Fail(lineNo, valueColumn, "empty name");
            level_.name = value;
            return true;
        }
        if (key == "chapter") {
            if (value.empty()) return Fail(lineNo, valueColumn, "empty chapter");
            level_.chapter = value;
            return true;
        }
        if (key == "fieldOfView")
            return ReadNumber(value, lineNo, valueColumn, key, 10.f, 150.f, level_.fieldOfView);
        if (key == "runSpeedMultiplier")
            return ReadNumber(value, lineNo, valueColumn, key, 0.1f, 10.f, level_.runSpeedMultiplier);
        if (key == "playerInitialPos" || key == "playerDancingPos" || key == "BearPosOne" || key == "bearDancingPos") {
            Point3 p;
            if (!ReadPoint(value, lineNo, valueColumn, key, p)) return false;
            points_[key] = p;
            return true;
        }
        return Fail(lineNo, 1, "unknown key " + Quoted(key) +
                                   " (keys: name, chapter, fieldOfView, runSpeedMultiplier, playerInitialPos, "
                                   "playerDancingPos, BearPosOne, bearDancingPos)");
    }

    // Both limits are allowed values. `out` changes only on success, so a key that is not in the
    // file leaves the default from LevelData.
    bool ReadNumber(const std::string& value, int line, int column, const std::string& key, float lo, float hi,
                    float& out) {
        float v = 0.f;
        const NumberRead read = ParseFloat(value, v);
        if (read == NumberRead::NotANumber) return Fail(line, column, key + " is not a number: " + Quoted(value));
        // OutOfRange needs its own test: when from_chars reports it, v is still 0, which would say
        // nothing about the value written. The message quotes the text instead.
        if (read == NumberRead::OutOfRange || v < lo || v > hi) {
            std::ostringstream range;
            range << key << " " << Quoted(value) << " is out of range " << lo << " to " << hi;
            return Fail(line, column, range.str());
        }
        out = v;
        return true;
    }

    // Takes exactly three words separated by blanks, each from -100 to 100. An infinite value is
    // refused with the same message as a word that is no number.
    bool ReadPoint(const std::string& value, int line, int column, const std::string& key, Point3& out) {
        std::istringstream parts(value);
        std::string word;
        std::vector<float> numbers;
        while (parts >> word) {
            float v = 0.f;
            if (ParseFloat(word, v) != NumberRead::Ok || std::fabs(v) > 100.f)
                return Fail(line, column, key + " needs three numbers 'x y z' within 100 cells of the grid, got " +
                                              Quoted(value));
            numbers.push_back(v);
        }
        if (numbers.size() != 3)
            return Fail(line, column, key + " needs three numbers 'x y z', got " + Quoted(value));
        out = {numbers[0], numbers[1], numbers[2]};
        return true;
    }

    bool CheckCharacters(const Layer& layer, const std::string& allowed, const char* layerName, const char* legend) {
        for (const auto& row : layer.rows)
            for (const Cell& cell : row)
                if (allowed.find(cell.c) == std::string::npos)
                    return Fail(cell.line, cell.column,
                                "unknown character " + Shown(cell.c) + " in the " + layerName + " layer (" + legend + ")");
        return true;
    }

    // Sets size, blocked and the two indices. The shape is checked before any cell is indexed, so
    // the loop below may use width for both directions.
    bool ReadWater() {
        if (!water_.present) return Fail(0, 0, "no water layer (a 'water:' line followed by the grid's rows)");
        if (water_.rows.empty()) return Fail(water_.headerLine, 1, "the water layer has no rows");
        if (!CheckCharacters(water_, ".XSD", "water", ". open water, X blocked, S start, D destination"))
            return false;
        // At least 1, since blank lines never become rows.
        const int width = static_cast<int>(water_.rows[0].size());
        for (std::size_t r = 1; r < water_.rows.size(); ++r) {
            const int cells = static_cast<int>(water_.rows[r].size());
            if (cells != width)
                return Fail(water_.rowLines[r], 1,
                            "grid not square: this row has " + std::to_string(cells) + " cells, the first row has " +
                                std::to_string(width));
        }
        const int height = static_cast<int>(water_.rows.size());
        if (height != width)
            return Fail(water_.rowLines.back(), 1,
                        "grid not square: " + std::to_string(width) + " cells per row but " +
                            std::to_string(height) + " rows");
        if (width < LevelFileParser::kMinSize || width > LevelFileParser::kMaxSize)
            return Fail(water_.headerLine, 1,
                        "grid of " + std::to_string(width) + " x " + std::to_string(width) + " cells; sizes run from " +
                            std::to_string(LevelFileParser::kMinSize) + " to " + std::to_string(LevelFileParser::kMaxSize));
        // Must come before the loop: cellCount sizes `blocked` from it and IndexOfCell flips rows
        // with it.
        level_.size = width;
        level_.blocked.assign(level_.cellCount(), false);
        // These point into water_.rows, which no longer changes after ReadLines. They let Mark
        // name the place of the first mark when a second turns up.
        const Cell* start = nullptr;
        const Cell* destination = nullptr;
        for (int r = 0; r < height; ++r)
            for (int x = 0; x < width; ++x) {
                const Cell& cell = water_.rows[r][x];
                // The flip in numbers: in a grid of size 4, written row 0 and x 1 is collumn 3, so
                // the index is 3 * 4 + 1 = 13.
                const int index = IndexOfCell(r, x);
                if (cell.c == 'X') level_.blocked[index] = true;
                if (cell.c == 'S' && !Mark(cell, start, index, level_.startIndex, "start 'S'")) return false;
                if (cell.c == 'D' && !Mark(cell, destination, index, level_.destinationIndex, "destination 'D'"))
                    return false;
            }
        if (!start) return Fail(water_.headerLine, 1, "no start 'S' in the water layer");
        if (!destination) return Fail(water_.headerLine, 1, "no destination 'D' in the water layer");
        return true;
    }

    // Records the mark's index in `out` and its cell in `seen`; a second mark fails without
    // touching either.
    bool Mark(const Cell& cell, const Cell*& seen, int index, int& out, const std::string& what) {
        if (seen)
            return Fail(cell.line, cell.column,
                        "second " + what + " (the first is at line " + std::to_string(seen->line) + ", column " +
                            std::to_string(seen->column) + ")");
        seen = &cell;
        out = index;
        return true;
    }

    // The first written row is the far line of the grid.
    int IndexOfCell(int writtenRow, int x) const { return level_.IndexOf(x, level_.size - 1 - writtenRow); }

    bool ReadIce() {
        // The ice layer is optional; without it the level has no chunks.
        if (!ice_.present) return true;
        if (!CheckCharacters(ice_, ".abcdefghijklmnopqrstuvwxyz", "ice", ". no ice, a to z one letter per chunk"))
            return false;
        const int size = level_.size;
        // A header with no rows ends up here as well, because size is at least 2, and is reported
        // at the header line.
        if (static_cast<int>(ice_.rows.size()) != size)
            return Fail(ice_.rows.empty() ? ice_.headerLine : ice_.rowLines.back(), 1,
                        "the ice layer has " + std::to_string(ice_.rows.size()) + " rows, the water layer has " +
                            std::to_string(size));
        for (std::size_t r = 0; r < ice_.rows.size(); ++r)
            if (static_cast<int>(ice_.rows[r].size()) != size)
                return Fail(ice_.rowLines[r], 1,
                            "this ice row has " + std::to_string(ice_.rows[r].size()) +
                                " cells, the water layer has " + std::to_string(size) + " per row");
        // The map sorts by letter, but LevelData promises chunks in order of first appearance. A
        // top row of "c . a" must give c and then a, so that order is kept apart.
        std::vector<char> order;
        std::map<char, std::vector<GridCell>> cellsOf;
        for (int r = 0; r < size; ++r)
            for (int x = 0; x < size; ++x) {
                const Cell& cell = ice_.rows[r][x];
                if (cell.c == '.') continue;
                if (!CheckUnderIce(cell, IndexOfCell(r, x))) return false;
                if (!cellsOf.count(cell.c)) order.push_back(cell.c);
                cellsOf[cell.c].push_back({r, x});
            }
        for (char letter : order)
            if (!AddChunk(letter, cellsOf[letter])) return false;
        return true;
    }

    // Needs the finished water layer. It runs before the cell is added to its chunk, so a covered
    // cell is reported at its own place, ahead of any fault in a chunk's shape.
    bool CheckUnderIce(const Cell& cell, int index) {
        const std::string chunk = std::string("chunk '") + cell.c + "'";
        if (level_.blocked[index])
            return Fail(cell.line, cell.column, chunk + " lies on a blocked cell 'X': chunk cells must be open water");
        if (index == level_.startIndex) return Fail(cell.line, cell.column, chunk + " covers the start 'S'");
        if (index == level_.destinationIndex)
            return Fail(cell.line, cell.column, chunk + " covers the destination 'D'");
        return true;
    }

    // Finds the box around the letter's cells and accepts it if the box has a known shape and the
    // cells fill it. `cells` is never empty, because a letter gets here by having been seen.
    bool AddChunk(char letter, const std::vector<GridCell>& cells) {
        int minX = level_.size, maxX = -1, minRow = level_.size, maxRow = -1;
        for (const GridCell& c : cells) {
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minRow = std::min(minRow, c.writtenRow);
            maxRow = std::max(maxRow, c.writtenRow);
        }
        const int cellsX = maxX - minX + 1, cellsZ = maxRow - minRow + 1;
        // Cells were gathered from the top row down and left to right, so this is the first one a
        // reader of the file meets; shape faults are reported there.
        const Cell& first = ice_.rows[cells.front().writtenRow][cells.front().x];
        const std::string chunk = std::string("chunk '") + letter + "'";
        if (cells.size() > 3)
            return Fail(first.line, first.column,
                        chunk + " has no valid shape: it covers " + std::to_string(cells.size()) +
                            " cells (shapes: " + ChunkShapeTable::AllShapes() + ")");
        const auto type = ChunkShapeTable::TypeOf(cellsX, cellsZ);
        // The count catches gaps that the box hides: two cells at x 1 and x 3 of one row span 3 x
        // 1 but number 2. Three cells in an L span 2 x 2, which is 4, and fail too.
        if (!type || static_cast<int>(cells.size()) != cellsX * cellsZ)
            return Fail(first.line, first.column,
                        chunk + " has no valid shape: its cells are not one straight unbroken run (shapes: " +
                            ChunkShapeTable::AllShapes() + "; use another letter for another chunk)");
        LevelChunk out;
        out.letter = letter;
        out.chunkType = *type;
        out.row = minX;
        out.collumn = level_.size - 1 - maxRow;
        out.cellsX = cellsX;
        out.cellsZ = cellsZ;
        level_.chunks.push_back(out);
        return true;
    }

    // Defaults first, then the file's own positions on top, so a file may set one position and
    // leave the others as Apply gave them. The key names must match those accepted in ReadKey, or
    // a position would be read and then ignored.
    bool ApplyValues() {
        StagePositionDefaults::Apply(level_);
        const std::pair<const char*, Point3*> fields[] = {{"playerInitialPos", &level_.playerInitialPos},
                                                                     {"playerDancingPos", &level_.playerDancingPos},
                                                                     {"BearPosOne", &level_.bearPosOne},
                                                                     {"bearDancingPos", &level_.bearDancingPos}};
        for (const auto& [key, field] : fields)
            if (auto it = points_.find(key); it != points_.end()) *field = it->second;
        return true;
    }

    // Not a copy: the text must outlive the reader, as it does in Parse, where the reader lives
    // for one expression.
    const std::string& text_;
    LevelData level_;
    LevelFileError error_;
    Layer water_, ice_;
    // The line on which each key was first met, to refuse a repeated key and name the earlier one.
    std::map<std::string, int> keyLines_;
    std::map<std::string, Point3> points_;
};

}  // namespace

LevelParseResult LevelFileParser::Parse(const std::string& text, const std::string& fileName) {
    return LevelFileReader(text, fileName).Run();
}

// The filesystem calls take an error_code, so a path that can't be examined becomes a reason in
// the result, not an exception. The size is checked before the contents are read.
LevelParseResult LevelFileParser::ParseFile(const std::string& path) {
    LevelParseResult result;
    result.error.fileName = path;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        // is_regular_file is false both for a missing path and for something like a directory, so
        // exists picks the message.
        result.error.reason = std::filesystem::exists(path, ec) ? "not a regular file" : "no such file";
        return result;
    }
    const auto bytes = std::filesystem::file_size(path, ec);
    if (ec || bytes > kMaxFileBytes) {
        result.error.reason = ec ? "cannot read the file size" : "file too large for a level (over 64 KiB)";
        return result;
    }
    // Binary, so that the bytes are the same on every platform; ReadLines deals with carriage
    // returns itself.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf()) ) {
        // Inserting an empty stream buffer sets the failbit, so an empty file looks like a failed
        // read. It goes on to Parse, which reports the missing water layer.
        if (bytes != 0) {
            result.error.reason = "cannot read the file";
            return result;
        }
    }
    return Parse(text.str(), path);
}

}  // namespace puzzle
