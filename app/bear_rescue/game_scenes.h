#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "puzzle/level_data.h"

// The game's build list and the levels it plays.
class GameScenes {
public:
    // The shipped level files; each refused file is reported on `err` and left out. Empty when
    // none could be read (the game scene then plays its built-in level). The check's verdicts
    // are kept in `dataFolder`.
    static std::vector<puzzle::LevelData> LoadLevels(std::ostream& err, const std::string& dataFolder);
    // `dataFolder` holds the saved progress, the SDK's events and its settings override.
    static void Install(engine::Engine& engine, const std::vector<puzzle::LevelData>& levels,
                        const std::string& dataFolder);
};
