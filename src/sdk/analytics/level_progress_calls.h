#pragma once
#include <optional>

namespace BrivelSDK {

// The game's way to the publisher's level-progress analytics kit.
struct LevelProgressCalls {
    static void GameStarted();
    static void LevelStarted(int level, int attempt, std::optional<int> score);
    static void LevelCompleted(int level, int attempt, std::optional<int> score);
    static void LevelFailed(int level, int attempt, std::optional<int> score);
};

}  // namespace BrivelSDK
