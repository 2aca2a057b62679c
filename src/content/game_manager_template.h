#pragma once
#include <string>
#include <vector>

#include "engine/core/resources.h"

namespace content {

// The game template's "GameManager" template and its assets under "GameManager/": the level
// data manager with one entry per level scene and the four events.
struct GameManagerTemplate {
    static constexpr const char* kFolder = "GameManager";
    static constexpr const char* kEventNames[4] = {"OnDataLoadedEvent", "OnSceneLoadedEvent", "OnLevelStartedEvent",
                                                   "OnLevelEndedEvent"};
    static void Register(engine::Resources& resources, const std::vector<std::string>& levelScenes);
    // This game plays every level in its game scene.
    static void RegisterForTheGame(engine::Resources& resources, int numberOfLevels);
};

}  // namespace content
