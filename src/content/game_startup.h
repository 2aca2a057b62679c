#pragma once
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "puzzle/level_data.h"

namespace content {

// Everything the game's start needs in an engine before it boots: the SDK's settings and
// template, the build list, the shipped resources and every layer's start-up hooks.
struct GameStartup {
    // `dataFolder` holds the SDK's events and its settings override; empty: none are kept.
    static void Install(engine::Engine& engine, const std::vector<puzzle::LevelData>& levels, const std::string& dataFolder);
};

}  // namespace content
