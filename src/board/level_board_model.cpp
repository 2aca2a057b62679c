/*
 * Mirrors play on the scene's ice chunks in a puzzle model, keeping the move list, the log, undo
 * and solver answers in step with it. Entering the gameStart state builds a fresh board from the
 * level's data, and each chunk landing is then compared with that board by anchor, the lowest grid
 * index the chunk claims. An undo runs in two halves: Undo only starts the glide and marks the
 * chunk, and the landing that follows takes the move off the list. Until a board exists, landings
 * are ignored and undo is refused.
 */
#include "board/level_board_model.h"

#include <algorithm>

#include "board/grids_of_tile_maker.h"
#include "board/ice_tile_chunk.h"
#include "board/ice_tile_socket.h"
#include "board/path_finding_system_on_grid_tamrik.h"
#include "engine/core/statics.h"
#include "engine/log/log.h"
#include "flow/current_level_values.h"
#include "flow/game_management_main.h"
#include "flow/game_states_control.h"

using engine::Log;

engine::Handle<LevelBoardModel> LevelBoardModel::instance;
ENGINE_STATIC_RESET({
    LevelBoardModel::instance = nullptr;
    LevelBoardModel::logFolder.clear();
});

void LevelBoardModel::OnCreate() { instance = this; }

void LevelBoardModel::OnStart() {
    GameStatesControl* machine = GameStatesControl::instance.get();
    if (!machine || !machine->gameStart) {
        Log::Error("LevelBoardModel found no gameStart state; moves will not be kept");
        return;
    }
    machine->gameStart->actionOnStateTrigger.Add(this, &LevelBoardModel::BeginLevel);
    // Without a levelResult state the log is still kept, but only when the level is left with
    // lines in it.
    if (machine->levelResult) machine->levelResult->actionOnStateTrigger.Add(this, &LevelBoardModel::KeepLog);
}

void LevelBoardModel::OnDestroy() {
    if (!log_.lines.empty()) KeepLog();
}

void LevelBoardModel::Reset(int levelIndex) {
    if (!log_.lines.empty()) KeepLog();  // a level left for another in the same scene
    levelIndex_ = levelIndex;
    moves_.clear();
    undoingChunk_ = -1;
    logKept_ = false;
    fewest_.reset();
    board_.reset();
    // Goes after the board, which points into the level.
    level_.reset();
    if (levelIndex < 0 || levelIndex >= static_cast<int>(levels.size())) return;
    // A heap copy of its own, so the address the board holds stays valid while the level is
    // played.
    level_ = std::make_unique<puzzle::LevelData>(levels[levelIndex]);
    board_.emplace(*level_);
    log_ = {puzzle::LevelFileName(*level_), {}};
    planner_.Start(*level_);
}

void LevelBoardModel::BeginLevel() {
    // With no game manager the index is -1, which Reset treats as no level, leaving both level_
    // and board_ empty.
    const int levelIndex = GameManagementMain::instance ? GameManagementMain::instance->levelIndex : -1;
    Reset(levelIndex);
    if (!level_) {
        Log::Error("LevelBoardModel has no level file for level index " + std::to_string(levelIndex));
        return;
    }
    // A mismatch is only logged; play goes on with the model as built.
    if (!SocketsAgree()) Log::Error("LevelBoardModel: the board does not start where " + level_->fileName + " puts it");
    actionOnMovesChanged.Invoke();
}

int LevelBoardModel::AnchorOf(const IceTileChunk& chunk) {
    int anchor = -1;
    for (const auto& socket : chunk.iceTileSocketsOccupied)
        if (socket && (anchor < 0 || socket->gridIndex < anchor)) anchor = socket->gridIndex;
    return anchor;
}

// The position in the scene's chunk list doubles as the index into the level's chunks, so both
// lists must keep the same order.
int LevelBoardModel::IndexOf(const IceTileChunk& chunk) const {
    const CurrentLevelValues* current = CurrentLevelValues::instance.get();
    if (!current) return -1;
    for (std::size_t i = 0; i < current->icetileChunks.size(); ++i)
        if (current->icetileChunks[i].get() == &chunk) return static_cast<int>(i);
    return -1;
}

IceTileChunk* LevelBoardModel::ChunkOf(int index) const {
    const CurrentLevelValues* current = CurrentLevelValues::instance.get();
    if (!current || index < 0 || index >= static_cast<int>(current->icetileChunks.size())) return nullptr;
    return current->icetileChunks[index].get();
}

void LevelBoardModel::ChunkLanded(IceTileChunk& chunk) {
    if (!board_) return;  // chunks taking their places before the game starts
    const int index = IndexOf(chunk);
    const int to = AnchorOf(chunk);
    if (index < 0 || index >= static_cast<int>(level_->chunks.size()) || to < 0) {
        Log::Error("LevelBoardModel: a chunk the level does not list landed", &chunk);
        return;
    }
    // Read before the model moves, since afterwards the old anchor is gone.
    const int from = board_->AnchorOf(index);
    if (index == undoingChunk_) {
        undoingChunk_ = -1;
        if (!moves_.empty() && moves_.back().chunk == index && moves_.back().from == to) {
            // Placed directly rather than through Play, so taking a move back is not put to the
            // puzzle's rules.
            board_->MoveChunk(index, to);
            moves_.pop_back();
            log_.lines.push_back(puzzle::MoveLog::kUndoLine);
            actionOnLogged.Invoke();
        }
    } else if (to != from) {
        const puzzle::Move move{index, level_->chunks[index].letter, from, to};
        if (!board_->Play(move)) {
            Log::Error("LevelBoardModel: the board landed " + puzzle::MoveText(*level_, move) +
                           ", which the puzzle's rules refuse; the model follows the board",
                       &chunk);
            board_->MoveChunk(index, to);
        }
        // Recorded even when the rules refused it, so the list still matches the scene and the
        // move can be undone.
        moves_.push_back(move);
        log_.lines.push_back(puzzle::MoveText(*level_, move));
        actionOnLogged.Invoke();
    }
    // Called for the error it logs; the result changes nothing here.
    SocketsAgree();
    // Also reached when a chunk settles back on the cells it left, which adds no move and no log
    // line.
    actionOnMovesChanged.Invoke();
}

bool LevelBoardModel::SocketsAgree() const {
    const CurrentLevelValues* current = CurrentLevelValues::instance.get();
    const GridsOfTileMaker* grid = current ? current->gridsOfTileMaker.get() : nullptr;
    if (!board_ || !grid) return true;
    const std::vector<int> expected = board_->SocketStates();
    if (grid->iceTileSockets.size() != expected.size()) return true;  // a grid the file did not make
    std::string differ;
    for (const auto& socket : grid->iceTileSockets) {
        if (!socket || socket->gridIndex < 0 || socket->gridIndex >= static_cast<int>(expected.size())) continue;
        // Compared as numbers, so the socket state enum and the model's states must keep the same
        // values.
        if (static_cast<int>(socket->GetSocketState()) != expected[socket->gridIndex])
            differ += (differ.empty() ? "" : ", ") + std::to_string(socket->gridIndex);
    }
    if (differ.empty()) return true;
    Log::Error("LevelBoardModel: the sockets and the puzzle model disagree at cells " + differ);
    return false;
}

bool LevelBoardModel::CanUndo() const {
    // A marked chunk blocks a second undo until its landing clears the mark.
    if (!board_ || moves_.empty() || undoingChunk_ >= 0) return false;
    const GameStatesControl* machine = GameStatesControl::instance.get();
    if (!machine || !machine->gamePlay || machine->gameStateCurrent.get() != machine->gamePlay.get()) return false;
    const CurrentLevelValues* current = CurrentLevelValues::instance.get();
    const PathFindingSystemOnGridTamrik* search = current ? current->pathFindingSystemOnGridTamrik.get() : nullptr;
    if (search && search->pathSolved) return false;  // the boat rows
    for (const auto& chunk : current ? current->icetileChunks : std::vector<engine::Handle<IceTileChunk>>{})
        if (chunk && chunk->iceTileChunkStateCurrent != IceTileChunkState::Stationary) return false;
    return true;
}

bool LevelBoardModel::Undo() {
    if (!CanUndo()) return false;
    const puzzle::Move& last = moves_.back();
    IceTileChunk* chunk = ChunkOf(last.chunk);
    const CurrentLevelValues* current = CurrentLevelValues::instance.get();
    const GridsOfTileMaker* grid = current ? current->gridsOfTileMaker.get() : nullptr;
    if (!chunk || !grid) return false;
    const puzzle::LevelChunk& shape = level_->chunks[last.chunk];
    std::vector<IceTileSocket*> cells;
    // Rebuilds the old footprint from the anchor: a chunk with cellsX 2 and cellsZ 1 whose anchor
    // is at row r, collumn c covers (r, c) and (r + 1, c). A cell outside the grid or without a
    // socket ends the undo before anything has changed.
    for (int z = 0; z < shape.cellsZ; ++z)
        for (int x = 0; x < shape.cellsX; ++x) {
            const int cell = level_->IndexOf(level_->RowOf(last.from) + x, level_->CollumnOf(last.from) + z);
            if (cell < 0 || cell >= static_cast<int>(grid->iceTileSockets.size()) || !grid->iceTileSockets[cell]) return false;
            cells.push_back(grid->iceTileSockets[cell].get());
        }
    // Set before the glide starts, so that the landing is taken as an undo and not recorded as a
    // new move.
    undoingChunk_ = last.chunk;
    chunk->GlideOnto(cells);
    return true;
}

puzzle::Hint LevelBoardModel::HintNow() const {
    if (!board_) return {};
    return puzzle::HintFrom(*board_);
}

int LevelBoardModel::FewestMoves() {
    if (!level_) return -1;
    // Asked of the planner once a level; a level without a solution is remembered as -1 too.
    if (!fewest_) {
        const std::optional<puzzle::LevelSolution> solution = planner_.TakeAnswer(true);
        fewest_ = solution && solution->solved ? static_cast<int>(solution->moves.size()) : -1;
    }
    return *fewest_;
}

void LevelBoardModel::KeepLog() {
    if (!level_ || logKept_) return;
    // Marked before the folder check and the write, so a failed write is not tried again, and
    // leaving the level after its result does not keep the log twice.
    logKept_ = true;
    if (logFolder.empty()) return;
    std::string error;
    if (!puzzle::KeepMoveLog(logFolder, log_, kLogsKept, error)) Log::Warning("Move log: " + error);
}
