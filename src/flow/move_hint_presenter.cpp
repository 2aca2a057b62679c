/*
 * Answers a request for a hint by solving the current board and showing a move with a highlight
 * and a moving hand. HintPlease starts the solver at once or, when the free hints are used up,
 * after a rewarded ad; OnTick picks up the result and passes it through Answer to Present.
 * solving_ holds the running search and also marks it as busy, as adPlaying_ does for the ad. A
 * changed board or a new level drops both the shown hint and a pending search; a touch clears only
 * the shown hint.
 */
#include "flow/move_hint_presenter.h"

#include "board/grids_of_tile_maker.h"
#include "board/highlight_block_system.h"
#include "board/ice_tile_chunk.h"
#include "board/ice_tile_socket.h"
#include "board/level_board_model.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "flow/current_level_values.h"
#include "flow/game_states_control.h"
#include "flow/tutorial_hand_drag_motion.h"
#include "input/input_mouse_system.h"
#include "sdk/ads/max_man.h"
#include "sdk/ads/max_rewarded.h"

engine::Handle<MoveHintPresenter> MoveHintPresenter::instance;
ENGINE_STATIC_RESET({ MoveHintPresenter::instance = nullptr; });

namespace {
// Where the chunk's cells lie at `anchor`, in the world: the centre of their sockets.
bool CentreOfCells(const puzzle::LevelData& level, int chunk, int anchor, engine::Vector3& centre) {
    const CurrentLevelValues* current = CurrentLevelValues::instance.get();
    const GridsOfTileMaker* grid = current ? current->gridsOfTileMaker.get() : nullptr;
    if (!grid) return false;
    const puzzle::LevelChunk& shape = level.chunks[chunk];
    engine::Vector3 sum;
    int count = 0;
    for (int z = 0; z < shape.cellsZ; ++z)
        for (int x = 0; x < shape.cellsX; ++x) {
            const int cell = level.IndexOf(level.RowOf(anchor) + x, level.CollumnOf(anchor) + z);
            // One missing socket fails the whole lookup and leaves centre unwritten. For two cells
            // with sockets at x 0 and 1, the centre lies at x 0.5.
            if (cell < 0 || cell >= static_cast<int>(grid->iceTileSockets.size()) || !grid->iceTileSockets[cell])
                return false;
            sum += grid->iceTileSockets[cell]->transform().position();
            ++count;
        }
    if (count == 0) return false;
    centre = sum / static_cast<float>(count);
    return true;
}
}  // namespace

void MoveHintPresenter::OnCreate() { instance = this; }

void MoveHintPresenter::OnStart() {
    if (GameStatesControl* machine = GameStatesControl::instance.get(); machine && machine->gameStart)
        machine->gameStart->actionOnStateTrigger.Add(this, &MoveHintPresenter::BeginLevel);
    if (LevelBoardModel* model = LevelBoardModel::instance.get())
        model->actionOnMovesChanged.Add(this, &MoveHintPresenter::HideAll);
    if (InputMouseSystem* input = InputMouseSystem::instance.get())
        input->actionTouchIn.Add(this, &MoveHintPresenter::OnTouchIn);
    if (hand) hand->SetActive(false);
    if (stuckNotice) stuckNotice->SetActive(false);
    Say("");
    ShowCaption();
}

void MoveHintPresenter::BeginLevel() {
    freeLeft_ = kFreeHintsPerLevel;
    HideAll();
    ShowCaption();
}

void MoveHintPresenter::ShowCaption() {
    if (buttonCaption) buttonCaption->text = freeLeft_ > 0 ? "HINT" : "HINT (AD)";
}

void MoveHintPresenter::Say(const char* text) {
    if (!message) return;
    message->text = text;
    // An empty text hides the whole message object, which is how HideHint clears it.
    message->gameObject().SetActive(*text != '\0');
}

void MoveHintPresenter::HideHint() {
    // The highlight is cleared only if a hint put it up, so one set by other code is left alone.
    if (shown_) {
        if (HighlightBlockSystem* highlight = HighlightBlockSystem::instance.get()) highlight->NoHighlight();
    }
    shown_ = false;
    if (hand) hand->SetActive(false);
    Say("");
}

void MoveHintPresenter::OnTouchIn() {
    // The tap on HINT itself may reach the board's input in the frame the hint appears.
    if (engine::Time::frameCount() != shownInFrame_) HideHint();
}

void MoveHintPresenter::HideAll() {
    HideHint();
    solving_.reset();  // an answer for a board that has changed since
    if (stuckNotice) stuckNotice->SetActive(false);
}

void MoveHintPresenter::HintPlease() {
    LevelBoardModel* model = LevelBoardModel::instance.get();
    // Requests during an ad or a search are ignored, so repeated taps cannot start a second one.
    if (!model || !model->HasLevel() || adPlaying_ || solving_) return;
    HideAll();
    if (freeLeft_ > 0) {
        Solve(false);
        return;
    }
    if (!BrivelSDK::MAXMan::rewarded || !BrivelSDK::MAXMan::rewarded->IsReady()) {
        Say("NO HINT AD READY: TRY AGAIN SOON");
        return;
    }
    // Set before ShowRV, so the callback's reset holds even if it runs at once.
    adPlaying_ = true;
    // The callback holds a handle and checks it, because this component may be gone by the time
    // the ad ends.
    BrivelSDK::MAXMan::ShowRV([self = engine::Handle<MoveHintPresenter>(this)](bool paid) {
        if (!self) return;
        self->adPlaying_ = false;
        // The board may have changed while the ad played: the hint is of the board then.
        if (paid) self->Solve(true);
    });
}

void MoveHintPresenter::Solve(bool paid) {
    const LevelBoardModel* model = LevelBoardModel::instance.get();
    if (!model || !model->board()) return;
    // The search captures its own copy of the anchors, so it works on the board as it was when the
    // search began. If the moves change meanwhile, HideAll drops the search.
    const std::vector<int> anchors = model->board()->anchors();
    solving_ = std::make_unique<puzzle::LevelPlanner>(
        [anchors](const puzzle::LevelData& level, const std::atomic<bool>& callOff) {
            return puzzle::LevelSolver(level).SolveFrom(puzzle::LevelBoardState(level, anchors), {}, &callOff);
        });
    // Kept until the answer arrives, when Answer needs it to decide whether a free hint is spent.
    solvingPaid_ = paid;
    solving_->Start(*model->level());
}

void MoveHintPresenter::OnTick() {
    if (!solving_) return;
    const std::optional<puzzle::LevelSolution> solution = solving_->TakeAnswer();
    if (!solution) return;
    // Cleared before Answer, so HintPlease accepts requests again whatever the answer is.
    solving_.reset();
    Answer(puzzle::HintOf(*solution), solvingPaid_);
}

void MoveHintPresenter::Answer(const puzzle::Hint& hint, bool paid) {
    last_ = hint;
    // Only a Move goes on past the switch; the other answers leave the count of free hints as it
    // was.
    switch (hint.answer) {
        case puzzle::Hint::Answer::Linked: return;  // the boat is on its way
        case puzzle::Hint::Answer::Unsolvable:
            if (stuckNotice) stuckNotice->SetActive(true);
            return;
        case puzzle::Hint::Answer::GaveUp: Say("NO HINT FOR THIS BOARD"); return;
        case puzzle::Hint::Answer::Move: break;
    }
    // A free hint is spent only on a move shown.
    if (!paid) {
        --freeLeft_;
        ShowCaption();
    }
    Present(hint);
}

void MoveHintPresenter::Present(const puzzle::Hint& hint) {
    LevelBoardModel* model = LevelBoardModel::instance.get();
    if (hint.answer != puzzle::Hint::Answer::Move || !model || !model->level()) return;
    IceTileChunk* chunk = model->ChunkOf(hint.move.chunk);
    engine::Vector3 from, to;
    // Both ends must be found before anything is shown, so a failure leaves no half-drawn hint.
    if (!chunk || !CentreOfCells(*model->level(), hint.move.chunk, hint.move.from, from) ||
        !CentreOfCells(*model->level(), hint.move.chunk, hint.move.to, to)) {
        engine::Log::Warning("Hint: the board has no chunk or cells for " + puzzle::MoveText(*model->level(), hint.move));
        return;
    }
    if (HighlightBlockSystem* highlight = HighlightBlockSystem::instance.get())
        highlight->HighlightAt(static_cast<int>(chunk->chunkTypeCurrent), to);
    if (engine::SceneObject* h = hand.get()) {
        // Target and offset are written before the hand is activated, so it does not appear with
        // those of an earlier hint. From (2, 0, 1) to (2, 0, 3) the offset is (0, 0, 2).
        if (auto* motion = h->GetComponent<TutorialHandDragMotion>()) {
            motion->target = &chunk->gameObject();
            motion->dragOffset = to - from;
        }
        h->SetActive(true);
    }
    shown_ = true;
    // OnTouchIn compares this with the current frame: a touch in the same frame leaves the hint
    // up, one in a later frame clears it.
    shownInFrame_ = engine::Time::frameCount();
}
