#include "puzzle/level_solver.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <queue>
#include <string_view>
#include <unordered_set>

#include "puzzle/chunk_move_bound.h"

namespace puzzle {
namespace {

using Cells = ChunkMoveBound::Cells;

// Every arrangement reached, once: its chunks' anchors in one flat store, how it was reached.
class Arrangements {
public:
    explicit Arrangements(int chunks)
        : chunks_(static_cast<std::size_t>(chunks)), known_(64, Hash{this}, Same{this}) {}

    struct Reached {
        int parent;
        int moves;  // from the start
        int atLeast;  // moves still needed at least
        ChunkMove move;
    };

    std::size_t size() const { return reached_.size(); }
    const std::uint8_t* AnchorsOf(int at) const { return anchors_.data() + at * chunks_; }
    Reached& operator[](int at) { return reached_[at]; }

    // Stages an arrangement: the anchors of `from` with one chunk moved. Add() keeps it.
    const std::uint8_t* Stage(int from, int chunk, int anchor) {
        anchors_.resize((reached_.size() + 1) * chunks_);
        std::uint8_t* staged = anchors_.data() + reached_.size() * chunks_;
        std::memcpy(staged, AnchorsOf(from), chunks_);
        staged[chunk] = static_cast<std::uint8_t>(anchor);
        return staged;
    }
    // Where the staged arrangement was kept before, or -1.
    int Find() const {
        const auto it = known_.find(kStaged);
        return it == known_.end() ? -1 : *it;
    }
    int Add(const Reached& reached) {
        const int at = static_cast<int>(reached_.size());
        reached_.push_back(reached);
        known_.insert(at);
        return at;
    }
    void AddFirst(const std::vector<int>& anchors, const Reached& reached) {
        anchors_.assign(anchors.begin(), anchors.end());
        Add(reached);
    }

private:
    static constexpr int kStaged = -1;  // the arrangement staged past the last one kept
    std::string_view Key(int at) const {
        const int index = at == kStaged ? static_cast<int>(reached_.size()) : at;
        return {reinterpret_cast<const char*>(anchors_.data() + index * chunks_), chunks_};
    }
    struct Hash {
        const Arrangements* of;
        std::size_t operator()(int at) const { return std::hash<std::string_view>{}(of->Key(at)); }
    };
    struct Same {
        const Arrangements* of;
        bool operator()(int a, int b) const { return of->Key(a) == of->Key(b); }
    };

    std::size_t chunks_;
    std::vector<std::uint8_t> anchors_;
    std::vector<Reached> reached_;
    std::unordered_set<int, Hash, Same> known_;
};

// What to look at next: an arrangement whose moves are not yet weighed (weighed -1), or the
// moves of the weighed-th chunk of its list, lowest bound first. `atLeast` is the fewest
// moves any answer through it takes.
struct Next {
    int atLeast;
    int moves;
    long long order;  // first come first served among equals, so answers do not vary by run
    int arrangement;
    int weighed;
    bool operator<(const Next& other) const {
        // std::priority_queue puts the largest first: fewest moves at least, then the deepest.
        if (atLeast != other.atLeast) return atLeast > other.atLeast;
        if (moves != other.moves) return moves < other.moves;
        return order > other.order;
    }
};

// The chunks of each arrangement looked at, by the fewest moves still needed once the chunk is
// lifted, lowest first: only the first not yet tried waits in the queue, so the queue holds
// one entry an arrangement, not one a chunk.
class WeighedChunks {
public:
    struct Chunk {
        int atLeast;
        int chunk;
    };
    // Returns where the list starts.
    int Add(std::vector<Chunk> chunks) {
        std::stable_sort(chunks.begin(), chunks.end(), [](const Chunk& a, const Chunk& b) { return a.atLeast < b.atLeast; });
        const int at = static_cast<int>(starts_.size());
        starts_.push_back(static_cast<int>(chunks_.size()));
        counts_.push_back(static_cast<int>(chunks.size()));
        chunks_.insert(chunks_.end(), chunks.begin(), chunks.end());
        return at;
    }
    bool Has(int list, int k) const { return k < counts_[list]; }
    const Chunk& Of(int list, int k) const { return chunks_[starts_[list] + k]; }

private:
    std::vector<int> starts_, counts_;
    std::vector<Chunk> chunks_;
};

std::vector<ChunkMove> MovesTo(Arrangements& reached, int at) {
    std::vector<ChunkMove> moves;
    for (; reached[at].parent >= 0; at = reached[at].parent) moves.insert(moves.begin(), reached[at].move);
    return moves;
}

std::vector<int> AnchorList(const std::uint8_t* anchors, int chunks) { return {anchors, anchors + chunks}; }

}  // namespace

// Best first by the moves made plus the fewest still needed. That count never drops by more
// than one a move, so the first answer found is one of fewest moves. Each arrangement's moves
// are weighed a chunk at a time: lifting a chunk gives a bound for all its placements at once,
// and only chunks whose bound is due are tried anywhere.
LevelSolution LevelSolver::Solve(const StateVisitor& visit, const std::atomic<bool>* callOff) const {
    return SolveFrom(LevelBoardState(level_), visit, callOff);
}

LevelSolution LevelSolver::SolveFrom(const LevelBoardState& first, const StateVisitor& visit,
                                     const std::atomic<bool>* callOff) const {
    LevelSolution solution;
    solution.statesVisited = 1;
    if (visit) visit(first);
    const ChunkMoveBound bound(level_);
    const int chunks = bound.chunkCount();
    Arrangements reached(chunks);
    reached.AddFirst(first.anchors(), {-1, 0, 0, {}});
    const int firstBound = bound.AtLeast(reached.AnchorsOf(0));
    reached[0].atLeast = firstBound;
    if (firstBound == 0) {
        solution.startsLinked = solution.solved = true;
        return solution;
    }
    if (firstBound == ChunkMoveBound::kNever) return solution;

    std::priority_queue<Next> next;
    WeighedChunks weighed;
    std::vector<int> listOf(1, -1);  // by arrangement: its weighed chunks, once looked at
    long long order = 0;
    next.push({firstBound, 0, order++, 0, -1});
    const auto queueNextChunk = [&](int arrangement, int k) {
        const int list = listOf[arrangement];
        if (!weighed.Has(list, k)) return;
        const int moves = reached[arrangement].moves;
        next.push({moves + 1 + weighed.Of(list, k).atLeast, moves, order++, arrangement, k});
    };
    while (!next.empty()) {
        if (callOff && callOff->load(std::memory_order_relaxed)) {
            solution.gaveUp = true;
            return solution;
        }
        const Next at = next.top();
        if (at.atLeast > mostMoves_) break;  // the queue holds nothing shorter
        next.pop();
        const int moves = reached[at.arrangement].moves;
        if (at.moves != moves) continue;  // reached in fewer moves since
        // Valid until the next arrangement is staged, which may move the store.
        const std::uint8_t* anchors = reached.AnchorsOf(at.arrangement);
        if (at.weighed < 0) {
            if (listOf[at.arrangement] < 0) {
                std::vector<WeighedChunks::Chunk> chunkBounds;
                for (int c = 0; c < chunks; ++c) {
                    const int lifted = bound.AtLeast(anchors, c);
                    if (lifted != ChunkMoveBound::kNever) chunkBounds.push_back({lifted, c});
                }
                listOf[at.arrangement] = weighed.Add(std::move(chunkBounds));
            }
            queueNextChunk(at.arrangement, 0);
            continue;
        }
        queueNextChunk(at.arrangement, at.weighed + 1);
        const int chunk = weighed.Of(listOf[at.arrangement], at.weighed).chunk;
        const int from = anchors[chunk];
        const Cells others = bound.Covered(anchors, chunk);
        for (int to = 0; to < level_.cellCount(); ++to) {
            const Cells& cells = bound.CellsAt(chunk, to);
            if (to == from || cells.none() || (cells & others).any()) continue;
            const std::uint8_t* staged = reached.Stage(at.arrangement, chunk, to);
            const int known = reached.Find();
            const ChunkMove move{chunk, level_.chunks[chunk].letter, from, to};
            if (known >= 0) {
                if (reached[known].moves <= moves + 1) continue;
                reached[known].parent = at.arrangement;
                reached[known].moves = moves + 1;
                reached[known].move = move;
                next.push({moves + 1 + reached[known].atLeast, moves + 1, order++, known, -1});
                continue;
            }
            const int atLeast = bound.AtLeast(staged);
            const int added = reached.Add({at.arrangement, moves + 1, atLeast, move});
            listOf.push_back(-1);
            ++solution.statesVisited;
            if (visit) visit(LevelBoardState(level_, AnchorList(reached.AnchorsOf(added), chunks)));
            if (atLeast == 0) {
                solution.solved = true;
                solution.moves = MovesTo(reached, added);
                return solution;
            }
            if (solution.statesVisited >= stateLimit_) {
                solution.gaveUp = true;
                return solution;
            }
            if (atLeast != ChunkMoveBound::kNever) next.push({moves + 1 + atLeast, moves + 1, order++, added, -1});
        }
    }
    return solution;
}

}  // namespace puzzle
