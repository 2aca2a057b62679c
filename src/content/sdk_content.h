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

    // content/sdk/vendor_settings.json next to the level folder.
    static std::string DefaultSettingsPath();
    // Reads the settings (each problem is one error line), starts the event pipeline in
    // `dataFolder` and registers the template.
    static void Install(engine::Engine& engine, const std::string& dataFolder,
                        const std::string& settingsPath = DefaultSettingsPath());
    static void RegisterTemplate(engine::Resources& resources);
};

}  // namespace content
