/*
 * Loads the vendor settings, configures the vendor runtime with them and registers the template
 * that builds the SDK's object tree. The template's builder reads the runtime's settings when it
 * runs, so Install configures the runtime first.
 */
#include "content/sdk_content.h"

#include <filesystem>
#include <vector>

#include "content/level_library.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "sdk/analytics/adjust_man.h"
#include "sdk/analytics/face_book_man.h"
#include "sdk/analytics/fire_base_man.h"
#include "sdk/analytics/game_analytics_man.h"
#include "sdk/bootstrap/brivel.h"
#include "vendor/runtime/vendor_runtime.h"

namespace content {

namespace fs = std::filesystem;

// Steps up from the level folder to its parent, so content/levels leads to content/sdk. The level
// folder must have no trailing separator, or its parent path would be the level folder itself.
std::string SdkContent::DefaultSettingsPath() {
    return (fs::path(LevelLibrary::DefaultFolder()).parent_path() / "sdk" / kSettingsFile).string();
}

void SdkContent::Install(engine::Engine& engine, const std::string& dataFolder, const std::string& settingsPath) {
    std::vector<std::string> errors;
    // An empty data folder is handled apart, since joining it would leave a bare file name that
    // resolves against the working directory.
    const std::string overridePath = dataFolder.empty() ? "" : (fs::path(dataFolder) / kOverrideFile).string();
    vendor::VendorSettings settings = vendor::VendorSettings::Load(settingsPath, overridePath, errors);
    // Errors are logged and do not stop the start-up; whatever settings Load returned are used.
    for (const std::string& error : errors) engine::Log::Error(error);
    vendor::VendorRuntime::Current().Configure(std::move(settings), dataFolder);
    RegisterTemplate(engine.resources());
}

void SdkContent::RegisterTemplate(engine::Resources& resources) {
    resources.RegisterTemplate({BrivelSDK::Brivel::kTemplateName, [](engine::SceneObject& root) {
        root.AddComponent<BrivelSDK::Brivel>();
        // Module order of the SDK's table; the consent (first), ads (second) and A/B (last)
        // modules join at their places.
        engine::SceneObject::Create("GameAnalytics", &root)->AddComponent<BrivelSDK::GameAnalyticsMan>();
        auto* attribution = engine::SceneObject::Create("Adjust", &root)->AddComponent<BrivelSDK::AdjustMan>();
        // Read each time the template is built, not when it is registered, so the token comes from
        // the settings configured by then.
        const vendor::PlatformIds& token = vendor::VendorRuntime::Current().settings().attribution.appToken;
        attribution->appToken = BrivelSDK::IDKeeper(token.android, token.ios);
        engine::SceneObject::Create("FaceBook", &root)->AddComponent<BrivelSDK::FaceBookMan>();
        engine::SceneObject::Create("FireBase", &root)->AddComponent<BrivelSDK::FireBaseMan>();
    }});
}

}  // namespace content
