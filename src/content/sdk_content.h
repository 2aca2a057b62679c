#pragma once
#include <string>

#include "engine/core/engine.h"

namespace content {

// The publisher SDK's content: its settings file (keys, tokens, start-up times, the collector
// address), read at start, and the "BrivelSDK" template with its modules.
class SdkContent {
public:
    static constexpr const char* kSettingsFile = "vendor_settings.json";
    // In the data folder: a player's or a test's changes over the shipped settings.
    static constexpr const char* kOverrideFile = "sdk_settings.json";
    // The publisher's remote values: the data folder's copy (fetched or placed there) wins over
    // the shipped one.
    static constexpr const char* kRemoteConfigFile = "remote_config.json";

    // content/sdk/vendor_settings.json next to the level folder.
    static std::string DefaultSettingsPath();
    // Reads the settings (each problem is one error line), starts the event pipeline in
    // `dataFolder` and registers the template.
    static void Install(engine::Engine& engine, const std::string& dataFolder,
                        const std::string& settingsPath = DefaultSettingsPath());
    static void RegisterTemplate(engine::Resources& resources);
    // Where the remote values are read from at start, and fetched to for the next start.
    static void LoadRemoteConfig(const std::string& dataFolder, const std::string& contentFolder);
};

}  // namespace content
