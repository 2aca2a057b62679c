#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/action_list.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "puzzle/hint.h"
#include "puzzle/level_board_state.h"
#include "puzzle/level_data.h"
#include "puzzle/level_planner.h"
#include "puzzle/move.h"
#include "puzzle/move_log.h"

class IceTileChunk;

// The puzzle model of the level being played, fed by the board's scene components: each chunk
// that lands on other cells reports it here, and the model plays the same move by its own rules.
// Where the two disagree the log says so and the model takes the scene's arrangement, so the
// moves kept, taken back, hinted and counted are those of the board the player sees.
class LevelBoardModel : public engine::Component {
public:
    static engine::Handle<LevelBoardModel> instance;
    static constexpr int kLogsKept = 20;
    // Where the last logs are kept; none when empty (tools, tests, runs on a throwaway store).
    static inline std::string logFolder;

    // Designer-set: the level files of the scene, by level index.
    std::vector<puzzle::LevelData> levels;
    // Invoked after every landing reported and every move taken back.
    engine::ActionList<> actionOnMovesChanged;
    // Invoked when the log gains a line: a move or an undo.
    engine::ActionList<> actionOnLogged;

    // A fresh board for the current level, its chunks where the file puts them (called on
    // entering the game's start, once the chunks have taken their places).
    void BeginLevel();
    // From IceTileChunk, when a chunk arrives on its cells, before the path search runs.
    void ChunkLanded(IceTileChunk& chunk);

    // Takes the last move back: its chunk glides to its old cells as a release would. Refused
    // (false) with no move to take back, while a chunk moves or once the boat rows.
    bool Undo();
    bool CanUndo() const;
    // The solver's next move from the board as it stands.
    puzzle::Hint HintNow() const;
    // The solver's fewest moves for the level from its start; waits for the solver when asked
    // before it is done. -1 without a level.
    int FewestMoves();

    bool HasLevel() const { return board_.has_value(); }
    const puzzle::LevelData* level() const { return level_.get(); }
    const puzzle::LevelBoardState* board() const { return board_ ? &*board_ : nullptr; }
    // The moves that made the board, in play order: each undo takes the last away.
    const std::vector<puzzle::Move>& moves() const { return moves_; }
    // What the player did: every move and every undo, in order.
    const puzzle::MoveLog& log() const { return log_; }
    // Keeps the log among the last ones in logFolder; once a level: at its result, or when the
    // level is left before one (a restart, the game closed) with moves made.
    void KeepLog();

    // The chunk of the scene that plays chunk `index` of the level, if any.
    IceTileChunk* ChunkOf(int index) const;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    int IndexOf(const IceTileChunk& chunk) const;
    // The chunk's lowest claimed cell, or -1.
    static int AnchorOf(const IceTileChunk& chunk);
    // Logs each cell whose socket disagrees with the model's; true when none does.
    bool SocketsAgree() const;
    void Reset(int levelIndex);

    std::unique_ptr<puzzle::LevelData> level_;  // the board points into it
    std::optional<puzzle::LevelBoardState> board_;
    std::vector<puzzle::Move> moves_;
    puzzle::MoveLog log_;
    int levelIndex_ = -1;
    int undoingChunk_ = -1;  // the chunk gliding back, until it lands
    bool logKept_ = false;
    puzzle::LevelPlanner planner_;
    std::optional<int> fewest_;
};
