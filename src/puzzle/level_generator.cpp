#include "puzzle/level_generator.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "puzzle/chunk_shape_table.h"
#include "puzzle/level_board_state.h"
#include "puzzle/level_file_parser.h"
#include "puzzle/level_file_writer.h"
#include "puzzle/stage_position_defaults.h"

namespace puzzle {
namespace {

constexpr int kShuffledBoards = 48, kShuffleMoves = 6, kShuffledLimitFactor = 4;

// SplitMix64: the same numbers from the same seed on every compiler and library.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n - 1; the bias of a plain remainder is far below anything a level could show.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

// The camera's view and the boat's pace of the hand-made levels of each size.
float FieldOfViewFor(int size) {
    constexpr float kBySize[] = {55.f, 58.f, 62.f, 67.f, 72.f};  // 4 x 4 .. 8 x 8
    if (size <= 4) return kBySize[0];
    if (size >= 8) return kBySize[4] + (size - 8) * 5.f;
    return kBySize[size - 4];
}
float RunSpeedFor(int size) {
    constexpr float kBySize[] = {1.f, 1.f, 1.1f, 1.3f, 1.5f};
    return kBySize[size <= 4 ? 0 : size >= 8 ? 4 : size - 4];
}

int CellsOf(ChunkTYpe type) { return ChunkShapeTable::CellsX(type) * ChunkShapeTable::CellsZ(type); }

// One board being shaped: the level and where the solver got with it.
struct Board {
    LevelData level;
    LevelSolution solution;
    bool usable = false;  // solvable, not solved at the start, within the arrangement limit
    int Moves() const { return usable ? static_cast<int>(solution.moves.size()) : -1; }
};

class Builder {
public:
    Builder(const LevelRecipe& recipe, SeededRandom& random) : recipe_(recipe), random_(random) {}

    std::optional<Board> FreshBoard() {
        LevelData level;
        level.name = recipe_.name;
        level.chapter = recipe_.chapter;
        level.size = recipe_.size;
        level.blocked.assign(level.cellCount(), false);
        level.fieldOfView = FieldOfViewFor(level.size);
        level.runSpeedMultiplier = RunSpeedFor(level.size);
        // The boat sets out from the near line, the bear waits on the far one.
        // On a big board a corner would put the boat at the screen's edge.
        const int margin = level.size >= 6 ? 1 : 0, span = level.size - 2 * margin;
        level.startIndex = level.IndexOf(margin + random_.Below(span), 0);
        level.destinationIndex = level.IndexOf(margin + random_.Below(span), level.size - 1);
        for (int r = 0; r < recipe_.rocks; ++r) {
            const int cell = RandomFreeCell(level);
            if (cell < 0) return std::nullopt;
            level.blocked[cell] = true;
        }
        char letter = 'a';
        // The longest first, while there is room for them.
        for (int shape = static_cast<int>(recipe_.chunks.size()) - 1; shape >= 0; --shape)
            for (int n = 0; n < recipe_.chunks[shape]; ++n) {
                LevelChunk chunk;
                chunk.letter = letter++;
                chunk.chunkType = static_cast<ChunkTYpe>(shape);
                chunk.cellsX = ChunkShapeTable::CellsX(chunk.chunkType);
                chunk.cellsZ = ChunkShapeTable::CellsZ(chunk.chunkType);
                level.chunks.push_back(chunk);
                if (!PlaceAnywhere(level, static_cast<int>(level.chunks.size()) - 1)) return std::nullopt;
            }
        return Evaluated(std::move(level));
    }

    // A player who has moved chunks about at random still gets a hint soon: from a few such
    // boards the solver answers within the recipe's limit, or proves there is no answer.
    bool SolvableWhereverLeft(const LevelData& level) {
        for (int trial = 0; trial < kShuffledBoards; ++trial) {
            LevelBoardState board(level);
            for (int step = 0; step < kShuffleMoves; ++step) {
                const int chunk = random_.Below(static_cast<int>(level.chunks.size()));
                const std::vector<int> places = board.PlacementsOf(chunk);
                if (!places.empty()) board.MoveChunk(chunk, places[random_.Below(static_cast<int>(places.size()))]);
            }
            if (LevelSolver(level, recipe_.arrangementLimit * kShuffledLimitFactor).SolveFrom(board).gaveUp) return false;
        }
        return true;
    }

    // The same board with one chunk, or one rock, somewhere else.
    std::optional<Board> Changed(const Board& from) {
        LevelData level = from.level;
        if (recipe_.rocks > 0 && random_.Below(4) == 0) {
            std::vector<int> rocks;
            for (int i = 0; i < level.cellCount(); ++i)
                if (level.blocked[i]) rocks.push_back(i);
            const int cell = RandomFreeCell(level);
            if (cell < 0) return std::nullopt;
            level.blocked[rocks[random_.Below(static_cast<int>(rocks.size()))]] = false;
            level.blocked[cell] = true;
        } else if (!level.chunks.empty()) {
            const int chunk = random_.Below(static_cast<int>(level.chunks.size()));
            // Half the time the chunk goes across the water the answer opens, which it then
            // has to clear: that is what makes a level longer.
            const std::vector<int> lane = from.usable && random_.Below(2) ? OpenedLane(from) : std::vector<int>{};
            const int across = lane.empty() ? -1 : lane[random_.Below(static_cast<int>(lane.size()))];
            if (!PlaceAnywhere(level, chunk, across)) return std::nullopt;
        }
        return Evaluated(std::move(level));
    }

private:
    // Judged as the shipped file will be read: the file lists the chunks in another order, and
    // the solver's path through a level depends on that order.
    Board Evaluated(LevelData level) const {
        StagePositionDefaults::Apply(level);
        level = *LevelFileParser::Parse(LevelFileWriter::Write(level), level.fileName).level;
        Board board;
        board.solution = LevelSolver(level, recipe_.arrangementLimit).Solve();
        board.usable = board.solution.solved && !board.solution.startsLinked && !board.solution.gaveUp;
        board.level = std::move(level);
        return board;
    }

    // A cell that is neither blocked, nor the start or destination, nor under a chunk.
    int RandomFreeCell(const LevelData& level) {
        const std::vector<int> sockets = LevelBoardState(level).SocketStates();
        std::vector<int> free;
        for (int i = 0; i < level.cellCount(); ++i)
            if (sockets[i] == 0 && i != level.startIndex && i != level.destinationIndex) free.push_back(i);
        return free.empty() ? -1 : free[random_.Below(static_cast<int>(free.size()))];
    }

    // The cells between start and destination, not counting them, of a shortest walk over the
    // water the board's answer opens.
    static std::vector<int> OpenedLane(const Board& board) {
        const LevelData& level = board.level;
        LevelBoardState end(level);
        for (const ChunkMove& move : board.solution.moves) end.MoveChunk(move.chunk, move.to);
        const std::vector<int> sockets = end.SocketStates();
        std::vector<int> cameFrom(level.cellCount(), -1);
        std::vector<int> queue{level.startIndex};
        cameFrom[level.startIndex] = level.startIndex;
        for (std::size_t at = 0; at < queue.size(); ++at) {
            const int cell = queue[at], row = level.RowOf(cell), collumn = level.CollumnOf(cell);
            const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& step : steps) {
                const int r = row + step[0], c = collumn + step[1];
                if (r < 0 || c < 0 || r >= level.size || c >= level.size) continue;
                const int next = level.IndexOf(r, c);
                if (sockets[next] != 0 || cameFrom[next] >= 0) continue;
                cameFrom[next] = cell;
                queue.push_back(next);
            }
        }
        std::vector<int> lane;
        if (cameFrom[level.destinationIndex] < 0) return lane;
        for (int cell = cameFrom[level.destinationIndex]; cell != level.startIndex; cell = cameFrom[cell]) lane.push_back(cell);
        return lane;
    }

    // Puts the chunk on free cells away from the start and destination, over `across` when that
    // is a cell; false when none fit.
    bool PlaceAnywhere(LevelData& level, int chunk, int across = -1) {
        std::vector<bool> taken = level.blocked;
        taken[level.startIndex] = taken[level.destinationIndex] = true;
        for (int other = 0; other < static_cast<int>(level.chunks.size()); ++other)
            if (other != chunk)
                for (int cell : CellsAt(level, other, level.IndexOf(level.chunks[other].row, level.chunks[other].collumn)))
                    taken[cell] = true;
        std::vector<int> anchors;
        for (int anchor = 0; anchor < level.cellCount(); ++anchor) {
            const std::vector<int> cells = CellsAt(level, chunk, anchor);
            if (cells.empty() || std::any_of(cells.begin(), cells.end(), [&](int c) { return taken[c]; })) continue;
            if (across < 0 || std::find(cells.begin(), cells.end(), across) != cells.end()) anchors.push_back(anchor);
        }
        if (anchors.empty()) return false;
        const int anchor = anchors[random_.Below(static_cast<int>(anchors.size()))];
        level.chunks[chunk].row = level.RowOf(anchor);
        level.chunks[chunk].collumn = level.CollumnOf(anchor);
        return true;
    }

    // The cells a chunk covers at `anchor`; none where it would hang over the border.
    static std::vector<int> CellsAt(const LevelData& level, int chunk, int anchor) {
        const LevelChunk& c = level.chunks[chunk];
        const int row = level.RowOf(anchor), collumn = level.CollumnOf(anchor);
        if (row + c.cellsX > level.size || collumn + c.cellsZ > level.size) return {};
        std::vector<int> cells;
        for (int z = 0; z < c.cellsZ; ++z)
            for (int x = 0; x < c.cellsX; ++x) cells.push_back(level.IndexOf(row + x, collumn + z));
        return cells;
    }

    const LevelRecipe& recipe_;
    SeededRandom& random_;
};

}  // namespace

int LevelRecipe::chunkCount() const { return std::accumulate(chunks.begin(), chunks.end(), 0); }

std::string LevelGenerator::Problem() const {
    const LevelRecipe& r = recipe_;
    if (r.size < 2 || r.size > 16) return "the board must be 2 to 16 cells wide";
    for (int n : r.chunks)
        if (n < 0) return "a chunk count cannot be negative";
    if (r.rocks < 0) return "the rock count cannot be negative";
    if (r.fewestMoves < 1) return "a level needs at least one move";
    if (r.chunkCount() < 1) return "a level needs at least one chunk";
    if (r.chunkCount() > 26) return "a level has at most 26 chunks, one letter each";
    int cells = r.rocks + 2;
    for (std::size_t shape = 0; shape < r.chunks.size(); ++shape) cells += r.chunks[shape] * CellsOf(static_cast<ChunkTYpe>(shape));
    if (cells >= r.size * r.size) return "the rocks and chunks leave no open water";
    if (r.tries < 1 || r.climbSteps < 0) return "the tries must be at least 1 and the climb steps at least 0";
    return "";
}

// Fresh random boards, each climbed towards the wished count: a change of one chunk or rock is
// kept when the fewest moves come no further from it. Random boards mostly fall short, and
// moves that crowd the water add the detours that make a level long.
std::optional<GeneratedLevel> LevelGenerator::Generate() const {
    if (!Problem().empty()) return std::nullopt;
    SeededRandom random(recipe_.seed);
    Builder builder(recipe_, random);
    const auto distance = [&](const Board& b) { return b.usable ? std::abs(b.Moves() - recipe_.fewestMoves) : 1 << 20; };
    for (int board = 1; board <= recipe_.tries; ++board) {
        std::optional<Board> current = builder.FreshBoard();
        if (!current) continue;
        for (int step = 0; step <= recipe_.climbSteps; ++step) {
            if (current->Moves() == recipe_.fewestMoves && builder.SolvableWhereverLeft(current->level))
                return GeneratedLevel{std::move(current->level), std::move(current->solution), board};
            std::optional<Board> next = builder.Changed(*current);
            if (next && distance(*next) <= distance(*current)) current = std::move(next);
        }
    }
    return std::nullopt;
}

}  // namespace puzzle
