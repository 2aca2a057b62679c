/*
 * Copies the record at the current level index out of LevelValues whenever it is asked to, as
 * LevelManager does on entering menuIdle.
 */
#include "flow/level_values_current.h"

#include <string>

#include "engine/core/statics.h"
#include "engine/log/log.h"
#include "flow/game_management_main.h"

engine::Handle<LevelValuesCurrent> LevelValuesCurrent::instance;
ENGINE_STATIC_RESET({ LevelValuesCurrent::instance = nullptr; });

void LevelValuesCurrent::OnCreate() { instance = this; }

void LevelValuesCurrent::AssignRightLevelValuesAsCurrent() {
    if (!LevelValues::instance || !GameManagementMain::instance) {
        engine::Log::Error("AssignRightLevelValuesAsCurrent needs LevelValues and GameManagementMain in the scene");
        return;
    }
    const auto& records = LevelValues::instance->levelValuesToAssign;
    const int levelIndex = GameManagementMain::instance->levelIndex;
    // With 3 records, indices 0 to 2 pass; for others the previous record stays in place.
    if (levelIndex < 0 || levelIndex >= static_cast<int>(records.size())) {
        engine::Log::Error("LevelValues has no record for level index " + std::to_string(levelIndex) + " (" +
                           std::to_string(records.size()) + " records)");
        return;
    }
    // This is a copy, so later changes to the list show up only after the next assignment.
    levelValuesCurrentLevel = records[levelIndex];
}
