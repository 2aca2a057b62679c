#pragma once
#include <memory>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "puzzle/hint.h"
#include "puzzle/level_planner.h"

// The hint button's part: shows the solver's next move from the board as it stands (a hand
// sliding from the chunk to lift to an outline where to put it) until the player touches the
// board or a chunk lands. The solver works on a thread of its own, so no frame waits for it. One hint a level is free; each further one plays the SDK's rewarded
// ad first. A board that cannot be solved from where it stands says so, with undo and restart.
class MoveHintPresenter : public engine::Component {
public:
    static engine::Handle<MoveHintPresenter> instance;
    static constexpr int kFreeHintsPerLevel = 1;

    // Designer-set.
    engine::Handle<engine::SceneObject> hand;         // carries a TutorialHandDragMotion
    engine::Handle<engine::Text> buttonCaption;       // "HINT", then "HINT (AD)"
    engine::Handle<engine::SceneObject> stuckNotice;  // the unsolvable board's notice and buttons
    engine::Handle<engine::Text> message;             // a short line for a hint that cannot be had

    // The hint button.
    void HintPlease();
    // The hand and outline go at the player's next touch; the notice of a stuck board stays
    // until a chunk lands, so that its own buttons can be pressed.
    void HideHint();
    void HideAll();
    bool shown() const { return shown_; }
    // True from a press of HINT until the solver's answer is taken.
    bool pending() const { return solving_ != nullptr; }
    int freeHintsLeft() const { return freeLeft_; }
    // What the last hint asked for said.
    const puzzle::Hint& lastHint() const { return last_; }

    void OnCreate() override;
    void OnStart() override;
    void OnTick() override;

private:
    // Starts the solver from the board as it stands; `paid` once a rewarded ad has played.
    void Solve(bool paid);
    void Answer(const puzzle::Hint& hint, bool paid);
    void BeginLevel();
    void Present(const puzzle::Hint& hint);
    void Say(const char* text);
    void ShowCaption();
    void OnTouchIn();

    int freeLeft_ = kFreeHintsPerLevel;
    bool shown_ = false;
    bool adPlaying_ = false;
    long long shownInFrame_ = -1;
    std::unique_ptr<puzzle::LevelPlanner> solving_;
    bool solvingPaid_ = false;
    puzzle::Hint last_;
};
