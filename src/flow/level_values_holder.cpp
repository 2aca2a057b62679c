/*
 * Switches the scene to the current level in two steps tied to the state machine. Entering
 * initialization activates that level's root object and deactivates the others; entering menuIdle
 * copies its references into CurrentLevelValues, gives the path search its sockets, calls the
 * listeners and then sets up the chunks. Both steps take the index from GameManagementMain.
 */
#include "flow/level_values_holder.h"

#include <string>

#include "board/ice_tile_chunk.h"
#include "board/path_finding_system_on_grid_tamrik.h"
#include "engine/core/statics.h"
#include "engine/log/log.h"
#include "flow/current_level_values.h"
#include "flow/game_management_main.h"
#include "flow/game_states_control.h"

using engine::Log;

engine::Handle<LevelValuesHolder> LevelValuesHolder::instance;
ENGINE_STATIC_RESET({ LevelValuesHolder::instance = nullptr; });

void LevelValuesHolder::OnCreate() { instance = this; }

void LevelValuesHolder::OnStart() {
    GameStatesControl* machine = GameStatesControl::instance.get();
    if (!machine || !machine->initialization || !machine->menuIdle) {
        Log::Error("LevelValuesHolder found no GameStatesControl with initialization and menuIdle to follow");
        return;
    }
    machine->initialization->actionOnStateTrigger.Add(this, &LevelValuesHolder::EnableRightLevel);
    machine->menuIdle->actionOnStateTrigger.Add(this, &LevelValuesHolder::AssignRightLevelValues);
}

void LevelValuesHolder::EnableRightLevel() {
    // The fallback -1 equals no list position, so without a GameManagementMain every level root is
    // switched off.
    const int levelIndex = GameManagementMain::instance ? GameManagementMain::instance->levelIndex : -1;
    for (int i = 0; i < static_cast<int>(levelValues.size()); ++i)
        if (engine::SceneObject* holder = levelValues[i].levelHolder.get()) holder->SetActive(i == levelIndex);
}

void LevelValuesHolder::AssignRightLevelValues() {
    if (!GameManagementMain::instance || !CurrentLevelValues::instance) {
        Log::Error("AssignRightLevelValues needs GameManagementMain and CurrentLevelValues in the scene");
        return;
    }
    // A level count that disagrees with the level list must not read past it.
    const int levelIndex = GameManagementMain::instance->levelIndex;
    // With maxLevelIndex 9 but 8 levels listed, a displayed index of 8 gives level 8, which is
    // refused here. The previously published level then stays, and neither listeners nor chunks
    // are called.
    if (levelIndex < 0 || levelIndex >= static_cast<int>(levelValues.size())) {
        Log::Error("LevelValuesHolder has no level " + std::to_string(levelIndex) + " (" +
                   std::to_string(levelValues.size()) + " levels); check maxLevelIndex");
        return;
    }
    const LevelValue& r = levelValues[levelIndex];
    // Only the LevelReferences part is overwritten, so the shared path search set by the designer
    // survives the level change.
    CurrentLevelValues& current = *CurrentLevelValues::instance;
    // Member-wise, in declaration order: grid, stage positions, a new chunk list, sockets.
    static_cast<LevelReferences&>(current) = r;

    if (PathFindingSystemOnGridTamrik* search = current.pathFindingSystemOnGridTamrik.get()) {
        // The search holds its own start and destination, so they must be replaced along with the
        // level or it would keep those of the previous one.
        search->socketStart = r.startSocket;
        search->socketDestination = r.destinationSocket;
    } else {
        // Logged only: the listeners and chunks below still get their turn.
        Log::Error("CurrentLevelValues has no path search; the level cannot be solved");
    }

    // Runs after the references and sockets are in place, so listeners can use them. The instance
    // is looked up again afterwards; if a listener caused it to go, no chunks are placed.
    actionmenuIdleAfterLoadingData.Invoke();

    // A listener may have replaced the list; place the chunks it now names.
    const std::vector<engine::Handle<IceTileChunk>> chunks = CurrentLevelValues::instance
                                                                 ? CurrentLevelValues::instance->icetileChunks
                                                                 : std::vector<engine::Handle<IceTileChunk>>{};
    // The loop walks a local copy, so a chunk that alters the published list during its setup does
    // not disturb it. Empty entries are skipped.
    for (const auto& chunk : chunks)
        if (chunk) chunk->InitialTasks();
}
