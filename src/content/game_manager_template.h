#pragma once
#include "engine/core/resources.h"

namespace content {

// The game template's "GameManager" template and its assets: the level data manager with one
// entry per level the game plays (each played in the game scene) and the four events.
struct GameManagerTemplate {
    static constexpr const char* kFolder = "GameManager";
    static void Register(engine::Resources& resources, int numberOfLevels);
};

}  // namespace content
