/*
 * Decides which onboarding lines a level calls for and gives the LevelCaptions component a
 * callback that asks for them by level index. Features come from the level's blocked cells, its
 * chunk sizes and its solved move list, and those the tutorial level shares are dropped. Build
 * needs the play panel to be in the scene already, and the result banner's room too if the line is
 * to give way to it.
 */
#include "content/level_captions_content.h"

#include <algorithm>
#include <memory>

#include "content/level_holder_content.h"
#include "content/tutorial_hand_builder.h"
#include "content/ui_widget_builder.h"
#include "engine/log/log.h"
#include "flow/game_states_control.h"
#include "flow/panel_game_state_script.h"
#include "flow/result_banner_room.h"

namespace content {

namespace {

using Novelty = LevelCaptions::Novelty;

// Everything a level can teach after the drag, in the order worth saying.
const Novelty kRock{"Rock", "Rocks never move: go around them"};
const Novelty kLongFloe{"LongFloe", "A long floe needs a long gap to move into"};
const Novelty kMovesTwice{"MovesTwice", "One floe has to move twice here"};
const Novelty kSeveralMoves{"SeveralMoves", "Here more than one floe has to move"};

// Returns pointers to the constants above, so that NoveltiesOf can match the features of two
// levels by address. The order of the checks is the order of the lines. Every call solves the
// level anew.
std::vector<const Novelty*> FeaturesOf(const puzzle::LevelData& level) {
    std::vector<const Novelty*> out;
    if (std::find(level.blocked.begin(), level.blocked.end(), true) != level.blocked.end()) out.push_back(&kRock);
    // Counts cells, not length: 1 x 3 and 2 x 2 both qualify, 1 x 2 does not.
    if (std::any_of(level.chunks.begin(), level.chunks.end(), [](const puzzle::LevelChunk& c) { return c.cellsX * c.cellsZ >= 3; }))
        out.push_back(&kLongFloe);
    const puzzle::LevelSolution solution = LevelCaptionsContent::SolutionOf(level);
    // When the solver gives up, the rock and long floe lines already found still stand; only those
    // that depend on the moves are left out.
    if (solution.solved) {
        bool twice = false;
        // Looks for a later move of the same chunk: with moves A, B, A the first and third match,
        // so twice becomes true.
        for (std::size_t i = 0; i < solution.moves.size() && !twice; ++i)
            for (std::size_t j = i + 1; j < solution.moves.size(); ++j) twice = twice || solution.moves[i].chunk == solution.moves[j].chunk;
        if (twice) out.push_back(&kMovesTwice);
        if (solution.moves.size() > 1) out.push_back(&kSeveralMoves);
    }
    return out;
}

}  // namespace

puzzle::LevelSolution LevelCaptionsContent::SolutionOf(const puzzle::LevelData& level) {
    return puzzle::LevelSolver(level, kSolverStateLimit).Solve();
}

std::vector<Novelty> LevelCaptionsContent::NoveltiesOf(const std::vector<puzzle::LevelData>& levels, int index) {
    constexpr int kTutorial = TutorialHandBuilder::kTutorialLevelIndex;
    // An index outside the list gets no lines rather than an error.
    if (index < 0 || index >= static_cast<int>(levels.size())) return {};
    // The tutorial level teaches only the drag, even if it also holds a rock or a long floe.
    if (index == kTutorial) return {{"Drag", kDragCaption}};
    // The tutorial's index needs its own bounds check, since a valid `index` does not prove that
    // the list reaches it.
    const std::vector<const Novelty*> taught =
        kTutorial < static_cast<int>(levels.size()) ? FeaturesOf(levels[kTutorial]) : std::vector<const Novelty*>{};
    std::vector<Novelty> out;
    // If the tutorial has a long floe and this level has a rock and a long floe, only the rock
    // line is returned.
    for (const Novelty* n : FeaturesOf(levels[index]))
        if (std::find(taught.begin(), taught.end(), n) == taught.end()) out.push_back(*n);
    return out;
}

void LevelCaptionsContent::Build(GameSceneObjects& built) {
    engine::SceneObject* root = built.sceneRoot.get();
    const GameStatesControl* machine = root ? root->GetComponentInChildren<GameStatesControl>(true) : nullptr;
    const GameState* play = machine ? machine->gamePlay.get() : nullptr;
    PanelGameStateScript* panel = play ? play->panelOfThisState.get() : nullptr;
    if (!panel) {
        engine::Log::Error("Level captions: the game scene has no gamePlay panel; no onboarding lines");
        return;
    }
    // Between the level's title and the board; the result's banner takes its place.
    engine::Text* line = Label(&panel->gameObject(), "LevelCaption", "", {0.5f, 0.745f}, {500.f, 44.f}, 26);
    // root cannot be null here, because the panel was found through it.
    if (auto* room = root->GetComponentInChildren<ResultBannerRoom>(true)) room->madeRoomFor.push_back(&line->gameObject());
    auto* captions = engine::SceneObject::Create("LevelCaptions", root)->AddComponent<LevelCaptions>();
    captions->captionText = line;
    // The callback owns this copy of the levels through the shared pointer, so it does not depend
    // on `built` staying alive, and copies of the callback share one list. Its order is that of
    // built.levels, which the index refers to.
    auto levels = std::make_shared<std::vector<puzzle::LevelData>>();
    for (const auto& level : built.levels) levels->push_back(level->level);
    // Nothing is solved until the callback is asked; a call for a later level then solves both
    // that level and the tutorial.
    captions->noveltiesOf = [levels](int index) { return NoveltiesOf(*levels, index); };
}

}  // namespace content
