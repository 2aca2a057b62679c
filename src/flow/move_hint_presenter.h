#pragma once
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "puzzle/hint.h"

// The hint button's part: shows the solver's next move from the board as it stands (a hand
// sliding from the chunk to lift to an outline where to put it) until the player touches the
// board or a chunk lands. One hint a level is free; each further one plays the SDK's rewarded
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
    int freeHintsLeft() const { return freeLeft_; }
    // What the last hint asked for said.
    const puzzle::Hint& lastHint() const { return last_; }

    void OnCreate() override;
    void OnStart() override;

private:
    void BeginLevel();
    void Present(const puzzle::Hint& hint);
    void Say(const char* text);
    void ShowCaption();

    int freeLeft_ = kFreeHintsPerLevel;
    bool shown_ = false;
    bool adPlaying_ = false;
    puzzle::Hint last_;
};
