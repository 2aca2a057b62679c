#pragma once
#include <optional>
#include <string>

#include "engine/core/action_list.h"
#include "engine/core/engine_service.h"

namespace vendor {

// Stand-in for the publisher's level-progress analytics kit. Each report is stored through the
// event pipeline; `OnReported` tells listeners (the timeline) the call and its level number.
class LevelProgressKit : public engine::EngineService {
public:
    static constexpr const char* kSdkName = "level_progress";
    static LevelProgressKit& Current();

    engine::ActionList<const std::string&, int> OnReported;  // call name, level (0 for game start)

    void GameStarted();
    void LevelStarted(int level, int attempt, std::optional<int> score = std::nullopt);
    void LevelCompleted(int level, int attempt, std::optional<int> score = std::nullopt,
                        std::optional<int> reward = std::nullopt);
    void LevelFailed(int level, int attempt, std::optional<int> score = std::nullopt);

private:
    void Report(const char* call, int level, int attempt, std::optional<int> score, std::optional<int> reward);
};

}  // namespace vendor
