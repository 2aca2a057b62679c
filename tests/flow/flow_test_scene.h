#pragma once
#include <array>
#include <string>
#include <vector>

#include "content/game_states_builder.h"
#include "engine/core/time.h"
#include "flow/game_management_main.h"
#include "flow/game_state.h"
#include "flow/game_states_control.h"
#include "flow/level_result_evaluation_system.h"
#include "support/engine_fixture.h"

namespace flow_test {

// Positions of the seven states, which are also their indices in the test scene.
enum StateIndex { kInitialization, kMenuIdle, kGameStart, kLevelStart, kGamePlay, kLevelResult, kLevelEnd };

// Designer switches of the small game scene a test builds.
struct FlowSceneSettings {
    bool usePreferenceStore = true;
    int levelIndexDisplayed = 0;
    int maxLevelIndex = 2;
    bool autoGameStartAtMenuIdleBool = true;
};

// A game scene with only the state machine, the level counters and the result evaluation.
// Every entry is written to `journal`: "enter N" from actionOnNewStateIndex, "list N" from each
// state's entry list, and "started"/"completed"/"failed" from the analytics lists.
class FlowTest : public testing_support::EngineTest {
protected:
    std::array<GameState*, 7> states{};
    GameStatesControl* control = nullptr;
    GameManagementMain* management = nullptr;
    LevelResultEvaluationSystem* result = nullptr;
    std::vector<std::string> journal;
    std::vector<float> entryTimes;  // scaled time of every entry, in order

    // Builds the scene; `extra` runs inside the build to add more objects.
    void BuildFlowScene(const FlowSceneSettings& settings = {}, const std::function<void()>& extra = {}) {
        LoadTestScene([&] {
            control = content::GameStatesBuilder::Build(nullptr);
            const engine::Handle<GameState>* canonical[] = {&control->initialization, &control->menuIdle,
                                                             &control->gameStart,      &control->levelStart,
                                                             &control->gamePlay,       &control->levelResult,
                                                             &control->levelEnd};
            for (int i = 0; i < 7; ++i) states[i] = canonical[i]->get();

            management = engine::SceneObject::Create("GameManagement")->AddComponent<GameManagementMain>();
            management->usePreferenceStore = settings.usePreferenceStore;
            management->levelIndexDisplayed = settings.levelIndexDisplayed;
            management->maxLevelIndex = settings.maxLevelIndex;
            management->autoGameStartAtMenuIdleBool = settings.autoGameStartAtMenuIdleBool;

            result = engine::SceneObject::Create("LevelResult")->AddComponent<LevelResultEvaluationSystem>();
            if (extra) extra();
        });
        control->actionOnNewStateIndex.Add([this](int i) {
            journal.push_back("enter " + std::to_string(i));
            entryTimes.push_back(engine::Time::time());
        });
        for (int i = 0; i < 7; ++i)
            states[i]->actionOnStateTrigger.Add([this, i] { journal.push_back("list " + std::to_string(i)); });
        control->actionLevelStartAnalyticsCall.Add([this] { journal.push_back("started"); });
        control->actionLevelCompletedAnalyticsCall.Add([this] { journal.push_back("completed"); });
        control->actionLevelFailedAnalyticsCall.Add([this] { journal.push_back("failed"); });
    }

    int CurrentIndex() const { return control->gameStateCurrent ? control->gameStateCurrent->index : -1; }
};

}  // namespace flow_test
