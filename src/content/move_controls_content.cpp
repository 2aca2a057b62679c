/*
 * Adds the move controls to a game scene whose panels already exist. The play panel is found
 * through GameStatesControl and gets the UNDO and HINT buttons, the hint message and the stuck
 * notice; the two result panels get a score line. The presenters sit under the scene root and are
 * handed the widgets they work with. A panel that is not found is logged and skipped, and the
 * remaining parts are still built.
 */
#include "content/move_controls_content.h"

#include "content/tutorial_hand_builder.h"
#include "content/ui_widget_builder.h"
#include "engine/log/log.h"
#include "engine/ui/image.h"
#include "flow/game_state.h"
#include "flow/game_states_control.h"
#include "flow/level_stars_presenter.h"
#include "flow/move_hint_presenter.h"
#include "flow/panel_game_state_script.h"
#include "flow/pause_menu.h"
#include "flow/undo_button.h"

namespace content {
namespace {
using engine::Color;
using engine::SceneObject;
using engine::Vector2;

constexpr Color kUndo{0.22f, 0.42f, 0.66f};
constexpr Color kHint{0.55f, 0.25f, 0.80f};
constexpr Color kRestart{0.85f, 0.55f, 0.15f};
constexpr Color kNotice{0.10f, 0.20f, 0.35f, 0.92f};
// Along the bottom edge, under the dock: the pause button keeps the top corner, the level's
// number and name the top middle.
constexpr Vector2 kUndoAnchor{0.27f, 0.05f};
// Mirrors the undo anchor about the middle. On a 540 wide panel the centres are 0.46 * 540 = 248
// apart, which leaves 48 between two buttons 200 wide.
constexpr Vector2 kHintAnchor{0.73f, 0.05f};
constexpr Vector2 kPlayButtonSize{200.f, 64.f};
constexpr float kMessageY = 0.115f;
constexpr float kStuckNoticeY = 0.6f;

// The state's panel; creation hooks have not run while the recipe builds, so it is found in the tree.
SceneObject* PanelOf(const SceneObject& root, engine::Handle<GameState> GameStatesControl::*state) {
    // The member pointer picks the state, so one search serves play and both result panels. A
    // missing machine, state or panel gives nullptr, which callers must expect.
    const GameStatesControl* machine = root.GetComponentInChildren<GameStatesControl>(true);
    GameState* s = machine ? (machine->*state).get() : nullptr;
    PanelGameStateScript* panel = s ? s->panelOfThisState.get() : nullptr;
    return panel ? &panel->gameObject() : nullptr;
}

// Built hidden and handed to the hint presenter as its stuckNotice. Anchors inside it are
// fractions of the notice, not of the screen: the buttons at 0.27 and 0.73 of 460 stand about 212
// apart, so at 190 wide they leave some 22 between them.
SceneObject* StuckNotice(SceneObject* panel, PauseMenu* pause) {
    SceneObject* notice = SceneObject::Create("StuckNotice", panel);
    Rect(notice, {0.5f, kStuckNoticeY}, {460.f, 240.f});
    auto* image = notice->AddComponent<engine::Image>();
    image->color = kNotice;
    Label(notice, "First", "NO WAY ACROSS FROM HERE", {0.5f, 0.82f}, {440.f, 44.f}, 30);
    Label(notice, "Second", "TAKE A MOVE BACK OR START AGAIN", {0.5f, 0.62f}, {440.f, 36.f}, 22);
    // The UndoButton component goes on the button's own object and no click handler is added here,
    // unlike RESTART, which is wired to the pause menu.
    ButtonWidget(notice, "StuckUndoButton", "UNDO", {0.27f, 0.24f}, kUndo, {190.f, 72.f}, 30)
        ->gameObject()
        .AddComponent<UndoButton>();
    auto* restart = ButtonWidget(notice, "StuckRestartButton", "RESTART", {0.73f, 0.24f}, kRestart, {190.f, 72.f}, 30);
    if (pause) restart->onClick.Add(pause, &PauseMenu::RestartLevel);
    notice->SetActive(false);
    return notice;
}

void BuildPlayControls(const GameSceneObjects& built, SceneObject* playPanel) {
    SceneObject* root = built.sceneRoot.get();
    // Sized from the window, so that a small phone keeps both buttons apart.
    SceneObject* panel = SceneObject::Create("MoveControls", playPanel);
    // Fills the play panel, so the anchors of the controls below are fractions of that whole
    // panel.
    panel->AddComponent<engine::RectTransform>()->Stretch();
    auto* hints = SceneObject::Create("MoveHintPresenter", root)->AddComponent<MoveHintPresenter>();
    PauseMenu* pause = root->GetComponentInChildren<PauseMenu>(true);

    ButtonWidget(panel, "UndoButton", "UNDO", kUndoAnchor, kUndo, kPlayButtonSize, 30)
        ->gameObject()
        .AddComponent<UndoButton>();
    auto* hint = ButtonWidget(panel, "HintButton", "HINT", kHintAnchor, kHint, kPlayButtonSize, 30);
    hint->onClick.Add(hints, &MoveHintPresenter::HintPlease);
    hints->buttonCaption = CaptionOf(*hint);
    hints->message = Label(panel, "HintMessage", "", {0.5f, kMessageY}, {500.f, 32.f}, 22);
    hints->stuckNotice = StuckNotice(panel, pause);
    hints->hand = TutorialHandBuilder::BuildHand(panel, "HintHand");
}

// Under the success banner of a result panel, above its buttons.
void AddScoreLine(SceneObject* panel, LevelStarsPresenter& stars) {
    SceneObject* banner = nullptr;
    // Looks through direct children and treats a null panel as one without children, so both cases
    // end in the same log line.
    for (const auto& child : panel ? panel->children() : std::vector<std::shared_ptr<SceneObject>>{})
        if (child->name == "SuccessBanner") banner = child.get();
    if (!banner) {
        engine::Log::Error("Move controls: a result panel has no success banner; no score line there");
        return;
    }
    // The negative anchor puts the line a fifth of the banner's height below its bottom edge. As a
    // child of the banner it shows and hides with it.
    stars.scoreTexts.push_back(Label(banner, "ScoreLine", "", {0.5f, -0.2f}, {460.f, 40.f}, 30));
}

}  // namespace

void BuildMoveControlsContent(const GameSceneObjects& built) {
    SceneObject* root = built.sceneRoot.get();
    if (!root || !built.uiRoot) {
        engine::Log::Error("Move controls: the game scene has no root or UI root; no undo or hint");
        return;
    }
    if (SceneObject* play = PanelOf(*root, &GameStatesControl::gamePlay))
        BuildPlayControls(built, play);
    else
        engine::Log::Error("Move controls: no game-play panel; no undo or hint");
    // Made even when the play panel was not found, since the score lines do not depend on the undo
    // and hint controls.
    auto* stars = SceneObject::Create("LevelStarsPresenter", root)->AddComponent<LevelStarsPresenter>();
    AddScoreLine(PanelOf(*root, &GameStatesControl::levelResult), *stars);
    AddScoreLine(PanelOf(*root, &GameStatesControl::levelEnd), *stars);
}

}  // namespace content
