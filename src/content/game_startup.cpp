/*
 * Prepares an engine before it boots, handing over the SDK setup, the scene list made from the
 * levels, the resources and the start-up hooks in turn. The progress notice is only registered
 * here; its lambda runs once the AfterFirstScene phase comes.
 */
#include "content/game_startup.h"

#include "content/console_channel_files.h"
#include "content/game_build_list.h"
#include "content/game_manager_template.h"
#include "content/progress_notice_builder.h"
#include "content/sdk_content.h"
#include "content/startup_layers.h"

namespace content {

void GameStartup::Install(engine::Engine& engine, const std::vector<puzzle::LevelData>& levels, const std::string& dataFolder) {
    SdkContent::Install(engine, dataFolder);
    engine.scenes().SetBuildList(GameBuildList::Make(levels));
    ConsoleChannelFiles::Register(engine.resources(), ConsoleChannelFiles::DefaultFolder());
    // Counts the levels passed in, so an empty list gives 0.
    GameManagerTemplate::RegisterForTheGame(engine.resources(), static_cast<int>(levels.size()));
    StartupLayers::Register(engine.startupHooks());
    engine.startupHooks().Register(engine::StartupPhase::AfterFirstScene, "progress notice",
                                   [] { BuildProgressNotice(); });
}

}  // namespace content
