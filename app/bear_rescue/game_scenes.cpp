#include "game_scenes.h"

#include "content/console_channel_files.h"
#include "content/game_build_list.h"
#include "content/game_manager_template.h"
#include "content/level_library.h"
#include "content/progress_notice_builder.h"
#include "content/startup_layers.h"
#include "engine/prefs/preference_store.h"
#include "flow/game_management_main.h"

std::vector<content::LevelData> GameScenes::LoadLevels(std::ostream& err) {
    content::LevelLibrary::Loaded loaded = content::LevelLibrary::LoadFolder(content::LevelLibrary::DefaultFolder());
    for (const content::LevelFileError& refused : loaded.refused)
        err << "bear-rescue: level refused: " << refused.Describe() << '\n';
    return std::move(loaded.levels);
}

void GameScenes::Install(engine::Engine& engine, const std::vector<content::LevelData>& levels) {
    engine.scenes().SetBuildList(content::GameBuildList::Make(levels));
    content::ConsoleChannelFiles::Register(engine.resources(), content::ConsoleChannelFiles::DefaultFolder());
    content::GameManagerTemplate::RegisterForTheGame(engine.resources(), static_cast<int>(levels.size()));
    content::StartupLayers::Register(engine.startupHooks());
    // The first level of every run waits for the tap to start, whatever the last run armed.
    // The transition scene takes this over once the splash and transition scenes exist.
    engine.startupHooks().Register(engine::StartupPhase::BeforeFirstScene, "disarm auto start at launch",
                                   [] { engine::PreferenceStore::SetInt(kAutoGameStartAtMenuIdleKey, 0); });
    engine.startupHooks().Register(engine::StartupPhase::AfterFirstScene, "progress notice",
                                   [] { content::BuildProgressNotice(); });
}
