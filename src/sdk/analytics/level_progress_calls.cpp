/*
 * Forwards game and level events to the level-progress kit, looking up its current instance on
 * each call. Level, attempt and the optional score pass through unchanged, and nothing is checked,
 * stored or put in order here.
 */
#include "sdk/analytics/level_progress_calls.h"

#include "vendor/level_progress/level_progress_kit.h"

namespace BrivelSDK {

void LevelProgressCalls::GameStarted() { vendor::LevelProgressKit::Current().GameStarted(); }

void LevelProgressCalls::LevelStarted(int level, int attempt, std::optional<int> score) {
    vendor::LevelProgressKit::Current().LevelStarted(level, attempt, score);
}

void LevelProgressCalls::LevelCompleted(int level, int attempt, std::optional<int> score) {
    vendor::LevelProgressKit::Current().LevelCompleted(level, attempt, score);
}

void LevelProgressCalls::LevelFailed(int level, int attempt, std::optional<int> score) {
    vendor::LevelProgressKit::Current().LevelFailed(level, attempt, score);
}

}  // namespace BrivelSDK
