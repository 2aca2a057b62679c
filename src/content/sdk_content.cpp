/*
 * Prepares the vendor services and registers the template that builds the SDK's object tree.
 * Install works in a set order: the settings are loaded and handed to the runtime, then the remote
 * config is read, which takes its address from those settings, and last the template is
 * registered, whose builder reads the settings again when it runs. Load errors are logged and the
 * setup goes on.
 */
#include "content/sdk_content.h"

#include <filesystem>
#include <vector>

#include "content/ab_test_list.h"
#include "content/consent_screen.h"
#include "content/level_library.h"
#include "content/sdk_panels.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "sdk/ab/ab_man.h"
#include "sdk/ads/max_man.h"
#include "sdk/analytics/adjust_man.h"
#include "sdk/analytics/face_book_man.h"
#include "sdk/analytics/fire_base_man.h"
#include "sdk/analytics/game_analytics_man.h"
#include "sdk/bootstrap/brivel.h"
#include "sdk/consent/gdpr_man.h"
#include "vendor/ad_mediation/ad_mediation_sdk.h"
#include "vendor/runtime/vendor_runtime.h"

namespace content {

namespace fs = std::filesystem;

std::string SdkContent::DefaultSettingsPath() {
    // The sdk folder lies beside the levels folder: levels in assets/levels put the settings in
    // assets/sdk.
    return (fs::path(LevelLibrary::DefaultFolder()).parent_path() / "sdk" / kSettingsFile).string();
}

void SdkContent::Install(engine::Engine& engine, const std::string& dataFolder, const std::string& settingsPath) {
    std::vector<std::string> errors;
    // Without a data folder the path stays empty; joining would leave a bare file name, which
    // would be looked up in the working directory.
    const std::string overridePath = dataFolder.empty() ? "" : (fs::path(dataFolder) / kOverrideFile).string();
    vendor::VendorSettings settings = vendor::VendorSettings::Load(settingsPath, overridePath, errors);
    for (const std::string& error : errors) engine::Log::Error(error);
    // The settings are moved away here, so later code reads them from the runtime. This has to
    // come before LoadRemoteConfig, which does just that.
    vendor::VendorRuntime::Current().Configure(std::move(settings), dataFolder);
    LoadRemoteConfig(dataFolder, fs::path(settingsPath).parent_path().string());
    RegisterTemplate(engine.resources());
}

void SdkContent::LoadRemoteConfig(const std::string& dataFolder, const std::string& contentFolder) {
    vendor::RemoteConfig& remote = vendor::AdMediationSdk::Current().remoteConfig();
    const std::string cached = dataFolder.empty() ? "" : (fs::path(dataFolder) / kRemoteConfigFile).string();
    // The cached copy is tried first; the one beside the settings file is used when there is no
    // data folder or the cache does not load.
    if (cached.empty() || !remote.LoadFile(cached)) remote.LoadFile((fs::path(contentFolder) / kRemoteConfigFile).string());
    const std::string& url = vendor::VendorRuntime::Current().settings().adPlacements.remoteConfigUrl;
    // Needs both an address and a place to store the answer, so nothing is fetched without a data
    // folder. It follows the load, so the values read above come from a file that was already
    // there.
    if (!url.empty() && !cached.empty()) remote.RefreshCache(url, cached);
}

void SdkContent::RegisterTemplate(engine::Resources& resources) {
    // The builder captures nothing and looks the settings up when it runs, so an object made from
    // this template gets what the runtime holds at that moment.
    resources.RegisterTemplate({BrivelSDK::Brivel::kTemplateName, [](engine::SceneObject& root) {
        root.AddComponent<BrivelSDK::Brivel>();
        const vendor::VendorSettings& settings = vendor::VendorRuntime::Current().settings();
        // Modules in the order of the SDK's module table.
        auto* consent = engine::SceneObject::Create("GDPR", &root)->AddComponent<BrivelSDK::GDPRMan>();
        consent->gdprTemplate = ConsentScreen::Template();
        consent->gameTitle = settings.consent.gameTitle;
        consent->partnerLinks = settings.consent.partnerLinks;
        consent->showFlowOnFirstLaunch = settings.consent.firstLaunchFlow;
        auto* ads = engine::SceneObject::Create("MAX", &root)->AddComponent<BrivelSDK::MAXMan>();
        const vendor::AdPlacementSettings& units = settings.adPlacements;
        // The Android id goes first and the iOS id second, here and in the other IDKeeper calls;
        // keep that order when adding a unit.
        ads->interstitialUnitID = BrivelSDK::IDKeeper(units.interstitialUnit.android, units.interstitialUnit.ios);
        ads->rewardedAdUnitID = BrivelSDK::IDKeeper(units.rewardedUnit.android, units.rewardedUnit.ios);
        ads->bannerAdUnitID = BrivelSDK::IDKeeper(units.bannerUnit.android, units.bannerUnit.ios);
        ads->adsTestCanvasTemplate = SdkPanels::AdsTestCanvas();
        ads->enableTestUI = false;  // the tester's buttons stay out of the player's way
        engine::SceneObject::Create("GameAnalytics", &root)->AddComponent<BrivelSDK::GameAnalyticsMan>();
        auto* attribution = engine::SceneObject::Create("Adjust", &root)->AddComponent<BrivelSDK::AdjustMan>();
        const vendor::PlatformIds& token = vendor::VendorRuntime::Current().settings().attribution.appToken;
        attribution->appToken = BrivelSDK::IDKeeper(token.android, token.ios);
        engine::SceneObject::Create("FaceBook", &root)->AddComponent<BrivelSDK::FaceBookMan>();
        engine::SceneObject::Create("FireBase", &root)->AddComponent<BrivelSDK::FireBaseMan>();
        engine::SceneObject* abObject = engine::SceneObject::Create("AB", &root);
        auto* ab = abObject->AddComponent<BrivelSDK::ABMan>();
        std::vector<std::string> errors;
        // The test list is read from the folder of DefaultSettingsPath(), whichever settings path
        // Install was given.
        ab->AB_entries = ABTestList::Load((fs::path(DefaultSettingsPath()).parent_path() / ABTestList::kFile).string(), errors);
        for (const std::string& error : errors) engine::Log::Error(error);
        // The debug keys sit on the same object as the manager they point to, so the two share one
        // lifetime.
        abObject->AddComponent<SdkDebugKeys>()->abMan = ab;
    }});
}

}  // namespace content
