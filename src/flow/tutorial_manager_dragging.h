#pragma once
#include <string>

#include "engine/core/action_list.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

// Shows the tutorial hand on one designer-chosen level until the player's first touch in
// play, and remembers on the device that it is done.
class TutorialManagerDragging : public engine::Component {
public:
    engine::Handle<engine::SceneObject> tutInitialHolder;  // designer-set: the hand
    int tutDone = 0;
    int tutIndex = 0;          // designer-set: the level index it runs on
    float turnOffDelay = 0.f;  // designer-set
    engine::ActionList<> actionOnTutCompletion;

    static std::string KeyFor(int tutIndex) { return "tut" + std::to_string(tutIndex) + "Done"; }

    void MenuIdleBasicDeactivation();
    void TutorialHandActivate();
    void TutorialHandDEactivate();
    void TutorialActivateOrNot();
    void GetTutorialDone();
    void GetTutorialDone(float f);

    void OnStart() override;

private:
    void SetHand(bool shown);
    void Complete();
    void OnTouchIn();
    long long shownInFrame_ = -1;
};
