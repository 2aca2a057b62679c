#pragma once
#include <random>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/action_list.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace com::velmor::gameplay::service {

// One rewarded-ad boost offer: from time to time it slides in an offer panel; a rewarded video
// watched to its end makes the boost active for durationForMonetization seconds, counted down
// once a second on a second panel. State and remaining seconds are stored under keys named
// by trackerName, so a boost goes on counting after a restart.
class UIMonetizationController : public engine::Component {
public:
    // Designer-set.
    std::string trackerName;
    int durationForMonetization = 60;  // 1..300 s
    int randomDelayOnOffer = 20;       // 5..60 s
    engine::Handle<engine::Animator> panelAnimatorReference;
    engine::Handle<engine::SceneObject> panelForOffer;
    engine::Handle<engine::SceneObject> panelForPurchased;
    engine::Handle<engine::Text> remainingTimeText;
    engine::Handle<engine::Button> adButton;
    engine::ActionList<> OnMonetizationStart;
    engine::ActionList<> OnMonetizationEnd;

    void StartMonetizationController();
    void StopMonetizationController();
    bool IsMonetizationActive() const;
    // What the ad button does.
    void OnAdButtonClicked();
    // The reward for a rewarded video watched to its end, from whichever network played it.
    void OnRewardedVideoCompleted();

    // "mm:ss" as the countdown shows it: 59 -> 00:59, 125 -> 02:05, 600 -> 010:00.
    static std::string FormatRemainingTime(int seconds);
    std::string ActiveKey() const { return "TRACKER_FOR_ACTIVE_" + trackerName + "_MONETIZATION"; }
    std::string RemainingTimeKey() const { return "TRACKER_FOR_REMAINING_TIME_" + trackerName; }
    int remainingSeconds() const { return GetRemainingTimeForMonetization(); }

    void OnCreate() override;

private:
    int GetRemainingTimeForMonetization() const;
    void DeductRemainingTime();
    engine::SteppedRoutine ControllerForMonetization();
    float RandomSeconds(float from, float to);
    void SetTrigger(const char* trigger);
    void ShowPanels(bool offer, bool purchased);

    bool m_IsMonetizationControllerRunning = false;
    engine::RoutineId routine_{};
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace com::velmor::gameplay::service
