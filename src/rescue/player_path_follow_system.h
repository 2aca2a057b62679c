#pragma once
#include <vector>

#include "engine/core/action_list.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

class IceTileSocket;

// Drives the boat of the rescue run: from its starting point through the sockets of the
// solved walk to the bear, a pause while the bear boards, and back along the same points.
class PlayerPathFollowSystem : public engine::Component {
public:
    std::vector<engine::Handle<IceTileSocket>> socketsToFollow;
    std::vector<engine::Handle<engine::SceneObject>> pathPointsToFollow;
    engine::Handle<engine::SceneObject> nextSocket;
    bool reverse = false;
    bool run = false;
    float runSpeed = 1.f;  // designer-set, world units per second
    int currentSocketIndex = 0;
    engine::Handle<engine::SceneObject> initialPos;
    engine::Handle<engine::SceneObject> playerHolder;  // designer-set: the body that turns
    engine::ActionList<> actionOnBoatReachBear;
    engine::ActionList<> actionOnBoatReturn;
    float runSpeedMulApp = 1.f;
    std::vector<float> runSpeedMultiplierDuetolevel;  // designer-set, by level index

    float runSpeedApp() const { return runSpeed * runSpeedMulApp; }

    void AssignMenuIdleFunAfterLoadingData();
    void PlaceCharacterToStartPos();
    void RunSpeedmulDetermineInMenuIdle();
    void StartPathFollowDelayed();
    void StartPathFollow();
    void GetNecessaryValuesToPathFollow();
    void ReverserunDelayed();
    void ReverseRun();
    void RotatePlayerHolder();
    void InitialTasks();

    void OnStart() override;
    void OnTick() override;

private:
    engine::SteppedRoutine StartPathFollowAfter(float seconds);
    engine::SteppedRoutine ReverseRunAfter(float seconds);
    // The chosen walk of the current search, or null (with a warning) when none is solved.
    const std::vector<int>* SolvedWalk() const;
};
