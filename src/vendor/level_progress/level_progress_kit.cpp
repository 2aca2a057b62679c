/*
 * Turns level reports into recorded events and then notifies OnReported listeners. The three level
 * methods share Report, which adds only the fields that were given; GameStarted has no level and
 * reports 0.
 */
#include "vendor/level_progress/level_progress_kit.h"

#include "engine/core/engine.h"
#include "vendor/runtime/vendor_runtime.h"

namespace vendor {

LevelProgressKit& LevelProgressKit::Current() { return engine::Engine::Current().Service<LevelProgressKit>(); }

void LevelProgressKit::GameStarted() {
    if (!VendorRuntime::Current().settings().levelProgress.available) return;
    VendorRuntime::Current().Record(kSdkName, "game_start");
    OnReported.Invoke("game start", 0);
}

void LevelProgressKit::LevelStarted(int level, int attempt, std::optional<int> score) {
    Report("level start", level, attempt, score, std::nullopt);
}

void LevelProgressKit::LevelCompleted(int level, int attempt, std::optional<int> score, std::optional<int> reward) {
    Report("level complete", level, attempt, score, reward);
}

void LevelProgressKit::LevelFailed(int level, int attempt, std::optional<int> score) {
    Report("level fail", level, attempt, score, std::nullopt);
}

void LevelProgressKit::Report(const char* call, int level, int attempt, std::optional<int> score,
                              std::optional<int> reward) {
    // When the kit is not available, neither the record nor the listener call happens.
    if (!VendorRuntime::Current().settings().levelProgress.available) return;
    nlohmann::json fields = {{"level", level}, {"attempt", attempt}};
    // A missing value leaves its key out instead of storing null, so a score of 0 stays distinct
    // from no score.
    if (score) fields["score"] = *score;
    if (reward) fields["reward"] = *reward;
    std::string name = call;
    // The record uses underscores while listeners get the original words: "level start" is stored
    // as "level_start".
    for (char& c : name)
        if (c == ' ') c = '_';
    VendorRuntime::Current().Record(kSdkName, name, fields);
    OnReported.Invoke(call, level);
}

}  // namespace vendor
