#pragma once
#include "engine/animation/animator.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "services/monetization/ui_monetization_controller.h"

class GameState;
class PlayerPathFollowSystem;

namespace content {

// The boost panels' animation: "APPEAR" fades them in where they stand, "DISAPPEAR" fades them
// out there. A button the player may want never moves; it takes taps until it has faded out.
class BoostPanelFade : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.3f;
    // Designer-set: what reads the triggers, and the panels that fade.
    engine::Handle<engine::Animator> animator;
    std::vector<engine::Handle<engine::CanvasGroup>> panels;

    float shown() const { return shown_; }
    void OnTick() override;

private:
    float shown_ = 0.f;  // 0 out, 1 in
    bool appearing_ = false;
};

// The water power boost in play: while it is active the boat rows faster.
class WaterPowerBoost : public engine::Component {
public:
    static constexpr float kSpeedFactor = 1.6f;
    engine::Handle<com::velmor::gameplay::service::UIMonetizationController> boost;
    engine::Handle<PlayerPathFollowSystem> boat;

    void OnStart() override;
    void OnTick() override;

private:
    float baseRunSpeed_ = 0.f;
};

// Adds the rewarded boost offer: its offer (with the ad button, which plays the SDK's rewarded
// ad when one is loaded and the demo network's otherwise) on the level-end panel, offered from
// the level's end on, the active boost's countdown (low on the screen, over the menu's start
// button; at the level's end in the offer's place), and the boost on the boat.
com::velmor::gameplay::service::UIMonetizationController* BuildBoostOffer(GameState* menuIdle, GameState* levelEnd,
                                                                          engine::SceneObject* uiRoot,
                                                                          PlayerPathFollowSystem* boat);

}  // namespace content
