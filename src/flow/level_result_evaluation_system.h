#pragma once
#include "engine/core/action_list.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"

// Records how a level ended, tells the result listeners at once and moves the state machine
// to levelResult and then levelEnd after fixed delays.
class LevelResultEvaluationSystem : public engine::Component {
public:
    enum class LevelResultType { Success = 0, Fail = 1 };

    static engine::Handle<LevelResultEvaluationSystem> instance;

    LevelResultType levelResultCurrent = LevelResultType::Success;
    engine::ActionList<> actionLevelSuccess;
    engine::ActionList<> actionLevelFail;

    void SetLevelResultToSuccess();
    void SetLevelResultToFail();
    void SetLevelResultTo(LevelResultType l);
    void InitialTasks() {}

    void OnCreate() override;

private:
    void ScheduleResultStates(float toLevelResult, float toLevelEnd);
};
