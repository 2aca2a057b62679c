#pragma once
#include <string>
#include <vector>

#include "engine/core/action_list.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "sdk/bootstrap/i_brivel_initiatable.h"

namespace vendor {
struct SdkConfiguration;
}

namespace BrivelSDK {

// The SDK's start: the ad-mediation SDK first, then every module on the "BrivelSDK" template,
// a splash bar while they report ready, then the game's first scene and `IsReady`.
class Brivel : public engine::Component {
public:
    static constexpr const char* LogColorCode = "00ffff";
    static constexpr const char* kTemplateName = "BrivelSDK";

    // Designer-set.
    bool disableBrivelLogs = false;
    bool skipUsingSplashScene = false;
    bool skipAutoLoadNextScene = false;
    int autoLoadSceneIndex = 1;

    float initialCount = 0.f;
    std::vector<IBrivelInitiatable*> mods;

    static bool IsReady() { return isReady_; }
    static float progress() { return progress_; }
    static bool initialized() { return initialized_; }
    static bool consentDialogApplicableDetected() { return consentDialogApplicableDetected_; }
    static bool ios14_5plusDetected() { return ios14_5plusDetected_; }
    static bool hasConsent() { return hasConsent_; }

    static engine::ActionList<bool> onInitializationCallback;
    static engine::Handle<engine::SceneObject> brivelGo;
    static engine::Handle<Brivel> brivel;

    // Before the first scene, once per start of the application.
    static void InitialLoad();
    static void ExecuteOnInitConfirmed(std::function<void(bool)> onConfirmed);
    // How long a module, or the ad-mediation SDK's report, is waited for (from the settings).
    static double readyTimeLimitSeconds();
    // A module's type name for log lines.
    static std::string ModuleName(const IBrivelInitiatable& module);
    // A fresh engine stands for a fresh start of the application.
    static void ResetStatics();

private:
    static void OnSdkInitialized(const vendor::SdkConfiguration& configuration);
    static void OtherInit();
    void StartModules();
    void ModuleReadyToUse(IBrivelInitiatable* module);
    // A module that never reports ready would hold the player on the splash for good: it is
    // dropped like one whose start failed.
    void DropModulesPastTimeLimit();
    engine::SteppedRoutine WaitForReady();
    bool Listed(IBrivelInitiatable* module) const;

    static bool isReady_;
    static float progress_;
    static bool initialized_;
    static bool consentDialogApplicableDetected_;
    static bool ios14_5plusDetected_;
    static bool hasConsent_;
};

}  // namespace BrivelSDK
