/*
 * Boots the game with its shipped resources and start-up hooks and checks what exists by the time
 * the first scene is built. BootTheGame registers the console channels and the manager template,
 * sets a one-scene build list, registers the hooks and then boots. The scene's build function
 * notes in two flags which singletons were already present, and the tests compare those flags, the
 * list of hooks that ran, the console's records and the stored preferences. Values a hook reads
 * must be set before BootTheGame.
 */
#include <gtest/gtest.h>

#include "content/console_channel_files.h"
#include "content/device_services_content.h"
#include "engine/prefs/preference_store.h"
#include "content/game_manager_template.h"
#include "content/startup_layers.h"
#include "core/batched_update/batched_update.h"
#include "core/console/core_console_configuretion_file_container.h"
#include "core/delay/central_delay.h"
#include "services/device/device_info_manager.h"
#include "services/network/network_reachability_controller.h"
#include "services/touch/global_touch_controller.h"
#include "support/engine_fixture.h"
#include "template/game_manager/game_manager.h"

using namespace com::velmor::coreconsole;
using namespace com::velmor::gameplay::service;

namespace {

// The game's start-up as the app makes it: the shipped resources and every layer's hooks.
class StartupLayersTest : public testing_support::EngineTest {
protected:
    void BootTheGame() {
        // Resources and the build list are set before Boot, since the hooks and the first scene
        // draw on them during that call.
        content::ConsoleChannelFiles::Register(engine().resources(), content::ConsoleChannelFiles::DefaultFolder());
        content::GameManagerTemplate::RegisterForTheGame(engine().resources(), 3);
        // Building this scene creates nothing; it takes a snapshot. Checking the singletons after
        // Boot could not tell whether they came before the scene or with it.
        engine().scenes().SetBuildList({{"First", [this] {
                                             managerBeforeScene = static_cast<bool>(Orvane::Toolset::GameManager::Instance);
                                             // One missing service out of the five makes the flag
                                             // false, so a failure does not say which; the list of
                                             // hooks that ran helps to narrow it down.
                                             servicesBeforeScene = com::velmor::core::BatchedUpdate::Instance &&
                                                                   com::velmor::core::CentralDelay::Instance &&
                                                                   DeviceInfoManager::Instance &&
                                                                   NetworkReachabilityController::Instance &&
                                                                   GlobalTouchController::Instance;
                                         }}});
        content::StartupLayers::Register(engine().startupHooks());
        engine().Boot();
    }
    bool managerBeforeScene = false;
    bool servicesBeforeScene = false;
};

TEST_F(StartupLayersTest, EveryLayersHookRunsOnceInTheStartUpOrderBeforeTheFirstScene) {
    BootTheGame();
    // Compares the whole list, so a hook that runs twice, is left out or changes places fails
    // here.
    EXPECT_EQ(engine().startupHooks().ran(), (std::vector<std::string>{"console configuration files", "GameManager",
                                                                       "BatchedUpdate", "CentralDelay", "DeviceInfoManager",
                                                                       "NetworkReachabilityController",
                                                                       "GlobalTouchController", "Brivel"}));
    // What each layer's hook makes, in place when the first scene is built.
    EXPECT_FALSE(CoreConsoleConfiguretionFileContainer::_arrayOfConfiguretionFile.empty());
    EXPECT_TRUE(managerBeforeScene);
    EXPECT_TRUE(servicesBeforeScene);
    // The console came first: the manager's start-up announcements went through its channel.
    const auto* channel = CoreConsoleConfiguretionFileContainer::GetConfiguretionFile(ConfiguretionFileID::GameEvent);
    ASSERT_NE(channel, nullptr);
    std::vector<std::string> recorded;
    for (const DebugInfo& d : channel->listOfLogInfo()) recorded.push_back(d.condition);
    // Both announcements are raised during start-up. Had the manager been created before the
    // channel was loaded, they would be missing from this record. The texts are matched whole,
    // colour markup included.
    EXPECT_EQ(recorded, (std::vector<std::string>{
                            "<color=#FFFFFF>[CoreConsole]_[GameEvent]: EventRaised = OnDataLoadedEvent</color>",
                            "<color=#FFFFFF>[CoreConsole]_[GameEvent]: EventRaised = OnSceneLoadedEvent</color>"}));
}

TEST_F(StartupLayersTest, TheConsoleChannelsAreLoadedFirstAtTheIndicesOfTheirIdentifiers) {
    BootTheGame();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(LinesOf(engine::LogType::Warning).empty()) << LinesOf(engine::LogType::Warning).front();
    const std::pair<ConfiguretionFileID, std::string> channels[] = {
        {ConfiguretionFileID::DefaultSettings, "DefaultSettings"},
        {ConfiguretionFileID::GameEvent, "GameEvent"},
        {ConfiguretionFileID::NewCoreConsoleAsset, "NewCoreConsoleAsset"}};
    for (const auto& [id, name] : channels) {
        // Looked up by identifier and then compared by name: a channel loaded at the wrong index
        // would be found here under another's name.
        const CoreConsoleConfiguretionFile* file = CoreConsoleConfiguretionFileContainer::GetConfiguretionFile(id);
        ASSERT_TRUE(file) << name;
        EXPECT_EQ(file->_name, name);
    }
    EXPECT_TRUE(CoreConsoleConfiguretionFileContainer::GetConfiguretionFile(ConfiguretionFileID::DefaultSettings)
                    ->IsDefaultSettings());
    EXPECT_TRUE(CoreConsoleConfiguretionFileContainer::GetConfiguretionFile(ConfiguretionFileID::GameEvent)
                    ->isStackEventRegistered())
        << "the game events' channel records its lines";
}

}  // namespace

namespace {

TEST_F(StartupLayersTest, TheDeviceServicesTakeTheDesignersValuesAndTheShippedGameNeverResetsTheStore) {
    // Stands for a player's progress and is stored before the boot, so a start-up that cleared the
    // preferences would lose the 5 checked below.
    engine::PreferenceStore::SetInt("LEVEL_INDEX", 5);
    // The designer's values are read while the hooks run, so changing them after BootTheGame would
    // come too late for this check.
    content::DeviceServicesContent::settings.showFPS = true;
    BootTheGame();
    ASSERT_TRUE(DeviceInfoManager::Instance);
    EXPECT_TRUE(DeviceInfoManager::Instance->showFPS) << "set before its creation hook read it";
    EXPECT_FALSE(DeviceInfoManager::Instance->resetPreferencesAtBegining);
    EXPECT_EQ(engine::PreferenceStore::GetInt("LEVEL_INDEX"), 5);
    ASSERT_TRUE(GlobalTouchController::Instance);
    EXPECT_FALSE(GlobalTouchController::Instance->enabled()) << "off until a raycaster asks for touches";
}

}  // namespace
