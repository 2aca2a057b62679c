#include <gtest/gtest.h>

#include "content/console_channel_files.h"
#include "content/startup_layers.h"
#include "core/console/core_console_configuretion_file_container.h"
#include "support/engine_fixture.h"

using namespace com::velmor::coreconsole;

namespace {

// The game's start-up as the app makes it: the shipped resources and every layer's hooks.
class StartupLayersTest : public testing_support::EngineTest {
protected:
    void BootTheGame() {
        content::ConsoleChannelFiles::Register(engine().resources(), content::ConsoleChannelFiles::DefaultFolder());
        content::StartupLayers::Register(engine().startupHooks());
        engine().Boot();
    }
};

TEST_F(StartupLayersTest, EveryLayersHookRunsOnceInTheStartUpOrder) {
    BootTheGame();
    EXPECT_EQ(engine().startupHooks().ran(), (std::vector<std::string>{"console configuration files"}));
}

TEST_F(StartupLayersTest, TheConsoleChannelsAreLoadedFirstAtTheIndicesOfTheirIdentifiers) {
    BootTheGame();
    EXPECT_TRUE(LinesOf(engine::LogType::Warning).empty()) << LinesOf(engine::LogType::Warning).front();
    const std::pair<ConfiguretionFileID, std::string> channels[] = {
        {ConfiguretionFileID::DefaultSettings, "DefaultSettings"},
        {ConfiguretionFileID::GameEvent, "GameEvent"},
        {ConfiguretionFileID::NewCoreConsoleAsset, "NewCoreConsoleAsset"}};
    for (const auto& [id, name] : channels) {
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
