/*
 * Takes the SDK from application start to ready. InitialLoad starts ad mediation, and its report,
 * its time limit or its absence leads to OtherInit, which builds the template object, starts the
 * modules and launches WaitForReady. Modules stay in mods until they report, fail or run out of
 * time, and the routine turns the shrinking list into progress. initialized_ means the modules
 * were started; isReady_ means the waiting, and any splash step, is over.
 */
#include "sdk/bootstrap/brivel.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "sdk/bootstrap/brivel_splash.h"
#include "sdk/bootstrap/string_debug.h"
#include "sdk/centralizer/centralizer.h"
#include "vendor/ad_mediation/ad_mediation_sdk.h"
#include "vendor/runtime/vendor_runtime.h"

namespace BrivelSDK {

bool Brivel::isReady_ = false;
float Brivel::progress_ = 0.f;
bool Brivel::initialized_ = false;
bool Brivel::consentDialogApplicableDetected_ = false;
bool Brivel::ios14_5plusDetected_ = false;
bool Brivel::hasConsent_ = false;
engine::ActionList<bool> Brivel::onInitializationCallback;
engine::Handle<engine::SceneObject> Brivel::brivelGo;
engine::Handle<Brivel> Brivel::brivel;

ENGINE_STATIC_RESET({ BrivelSDK::Brivel::ResetStatics(); });

void Brivel::ResetStatics() {
    isReady_ = false;
    progress_ = 0.f;
    initialized_ = false;
    consentDialogApplicableDetected_ = false;
    ios14_5plusDetected_ = false;
    hasConsent_ = false;
    onInitializationCallback.Clear();
    brivelGo = nullptr;
    brivel = nullptr;
}

namespace {

std::string Seconds(double s) {
    char text[32];
    // %g drops trailing zeros, so 30.0 prints as 30 and 0.25 as 0.25.
    std::snprintf(text, sizeof text, "%g", s);
    return text;
}

}  // namespace

double Brivel::readyTimeLimitSeconds() { return vendor::VendorRuntime::Current().settings().readyTimeLimitSeconds; }

std::string Brivel::ModuleName(const IBrivelInitiatable& module) {
    const char* raw = typeid(module).name();
    int status = 0;
    // The demangler returns a buffer from malloc, so it is released with free. If demangling
    // fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : raw;
    const size_t colon = name.rfind("::");
    // Keeps what follows the last scope: BrivelSDK::AdjustMan has its last colons at 9, so the
    // name starts at 11 and gives AdjustMan.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void Brivel::InitialLoad() {
    hasConsent_ = true;
    vendor::AdMediationSdk& ads = vendor::AdMediationSdk::Current();
    if (!ads.available()) {
        engine::Log::Error("Ad mediation SDK is not available: the SDK modules start without it");
        OtherInit();
        return;
    }
    // Removing first keeps a single subscription if this runs again on the same SDK object.
    // Subscribing comes before InitializeSdk so that an immediate report is not missed.
    ads.OnSdkInitializedEvent.Remove(&Brivel::OnSdkInitialized);
    ads.OnSdkInitializedEvent.Add(&Brivel::OnSdkInitialized);
    ads.SetVerboseLogging(false);
    ads.SetSdkKey(vendor::VendorRuntime::Current().settings().adMediation.sdkKey);
    ads.InitializeSdk();
    // A report that never comes must not hold the player on the splash for good.
    const double limit = readyTimeLimitSeconds();
    // The limit is measured in real time, and the action does nothing if the report has already
    // started the modules.
    Centralizer::Add_DelayedAct(
        [limit] {
            if (initialized_) return;
            engine::Log::Error("Ad mediation SDK did not report its initialisation within " + Seconds(limit) +
                               " s: the SDK modules start without it (no consent dialog detected)");
            consentDialogApplicableDetected_ = false;
            OtherInit();
        },
        static_cast<float>(limit), true);
}

void Brivel::OnSdkInitialized(const vendor::SdkConfiguration& configuration) {
    hasConsent_ = true;
    consentDialogApplicableDetected_ = configuration.consentDialogState == vendor::ConsentDialogState::Applies;
    StringDebug::Log("Max Initialized", LogColorCode);
    OtherInit();
}

// Before the modules are started the callback is queued for OtherInit; afterwards it is called
// straight away with the current consent value.
void Brivel::ExecuteOnInitConfirmed(std::function<void(bool)> onConfirmed) {
    if (initialized_) {
        if (onConfirmed) onConfirmed(hasConsent_);
        return;
    }
    if (onConfirmed) onInitializationCallback.Add(std::move(onConfirmed));
}

void Brivel::OtherInit() {
    // Both the mediation report and the time limit can lead here. A report that comes after the
    // limit still updates the consent fields but does not start the modules again.
    if (initialized_) return;
    const engine::TemplateObject sdkTemplate = engine::Engine::Current().resources().LoadTemplate(kTemplateName);
    engine::SceneObject* go = nullptr;
    if (sdkTemplate) {
        go = engine::Instantiate(sdkTemplate);
    } else {
        engine::Log::Error(std::string("The ") + kTemplateName + " template is missing: the SDK starts with no modules");
        go = engine::SceneObject::Create(kTemplateName);
    }
    brivelGo = go;
    brivel = go->GetComponent<Brivel>();
    if (!brivel) brivel = go->AddComponent<Brivel>();
    go->KeepAlive();
    // Modules must be listed before the routine starts, since an empty mods list makes it skip the
    // waiting.
    brivel->StartModules();
    brivel->StartRoutine(brivel->WaitForReady());
    onInitializationCallback.Invoke(hasConsent_);
    initialized_ = true;
}

void Brivel::StartModules() {
    engine::Handle<Brivel> self = this;
    // Only components on direct children are considered; modules on the root object or deeper down
    // are not started.
    for (const auto& child : gameObject().children()) {
        for (const auto& component : child->components()) {
            auto* module = dynamic_cast<IBrivelInitiatable*>(component.get());
            if (!module) continue;
            // Counts each module found, including those that fail, so a failed one moves the
            // progress on just like a ready one.
            initialCount += 1.f;
            // Listed before its start, because a module may report ready from inside
            // InitializeSuperEarly and ModuleReadyToUse accepts only listed ones.
            mods.push_back(module);
            if (disableBrivelLogs) module->ForceDisableLogs();
            try {
                // A report can come long after this call, so the callback holds a handle and
                // ignores it once this component is gone.
                module->InitializeSuperEarly(hasConsent_, [self](IBrivelInitiatable* ready) {
                    if (self) self->ModuleReadyToUse(ready);
                });
            } catch (const std::exception& e) {
                engine::Log::Error(e.what());
                engine::Log::Error("A brivel SDK wrapper has failed to initialize properly!: " + ModuleName(*module));
                std::erase(mods, module);
            }
        }
    }
}

bool Brivel::Listed(IBrivelInitiatable* module) const { return std::find(mods.begin(), mods.end(), module) != mods.end(); }

void Brivel::ModuleReadyToUse(IBrivelInitiatable* module) {
    // A second report, or one from a module already dropped at the time limit, ends here with only
    // a log line.
    if (!Listed(module)) {
        engine::Log::Error("Ready brivel is not listed!");
        return;
    }
    std::erase(mods, module);
}

void Brivel::DropModulesPastTimeLimit() {
    const std::vector<IBrivelInitiatable*> late = mods;
    for (IBrivelInitiatable* module : late) {
        engine::Log::Error(ModuleName(*module) + " did not report ready within " + Seconds(readyTimeLimitSeconds()) +
                           " s");
        engine::Log::Error("A brivel SDK wrapper has failed to initialize properly!: " + ModuleName(*module));
    }
    // Emptying the list is what lets the loop in WaitForReady end.
    mods.clear();
}

engine::SteppedRoutine Brivel::WaitForReady() {
    float lastShown = -1.f;
    if (!disableBrivelLogs) StringDebug::Log("Brivel Created", LogColorCode);
    const double startedAt = engine::Time::realtimeSinceStartup();
    while (!mods.empty()) {
        // With 4 modules and 1 still waiting this gives 1 - 1/4 = 0.75. A non-empty list means
        // initialCount is at least 1, so the division is sound.
        progress_ = 1.f - static_cast<float>(mods.size()) / initialCount;
        // lastShown starts at -1, so the first pass counts as a change even when progress is 0.
        if (progress_ != lastShown && !disableBrivelLogs) {
            if (BrivelSplash* splash = BrivelSplash::Instance.get()) splash->SetProgress(progress_);
            else StringDebug::Log("Brivel readiness: " + Seconds(progress_), LogColorCode);
        }
        co_await engine::WaitForSeconds{0.25f};
        lastShown = progress_;
        // Checked only after each quarter-second wait, so a limit of 0.6 s takes effect at about
        // 0.75 s. The small tolerance keeps a reading just under the limit from costing another
        // turn.
        if (!mods.empty() && engine::Time::realtimeSinceStartup() - startedAt >= readyTimeLimitSeconds() - 1e-6)
            DropModulesPastTimeLimit();
    }
    // Skipping the splash also skips the scene load below. Otherwise the routine waits, with no
    // limit, for a splash to exist, fills its bar and holds it for half a second.
    if (!skipUsingSplashScene) {
        while (!BrivelSplash::Instance) co_await engine::NextFrame{};
        BrivelSplash::Instance->SetProgress(1.f);
        co_await engine::WaitForSeconds{0.5f};
        // An index of 0 or less loads scene 1; a positive one is used as it is.
        if (!skipAutoLoadNextScene)
            engine::SceneManager::Current().LoadScene(autoLoadSceneIndex <= 0 ? 1 : autoLoadSceneIndex);
    }
    isReady_ = true;
    if (!disableBrivelLogs) StringDebug::Log("Brivel Is Ready", LogColorCode);
}

}  // namespace BrivelSDK
