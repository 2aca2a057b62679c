/*
 * Turns the player's stored permissions into action: the ad answer goes to the mediation SDK,
 * while the analytics answer releases event uploads, stops recording or starts a device erasure.
 * OnCreate applies answers kept from an earlier run, OnStart builds the screen and asks at a first
 * launch, and RequestGDPRFlow opens the same screen later. The answers come back through
 * OnGDPRFlowResult, which stores them before anything reads them again. The settings sit behind
 * States(), so the static accessors work without an instance.
 */
#include "sdk/consent/gdpr_man.h"

#include <optional>

#include "engine/core/engine.h"
#include "engine/core/statics.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "sdk/bootstrap/string_debug.h"
#include "sdk/consent/device_erasure.h"
#include "sdk/consent/first_launch_consent.h"
#include "vendor/ad_mediation/ad_mediation_sdk.h"
#include "vendor/runtime/vendor_runtime.h"

namespace BrivelSDK {

engine::Handle<GDPRMan> GDPRMan::Instance;
engine::Handle<GDPRFlowController> GDPRMan::gdprCanvas;
std::function<void(IBrivelInitiatable*)> GDPRMan::ReportModuleIsReady;
engine::ActionList<> GDPRMan::onGDPR_FlowEnableDisable;
bool GDPRMan::flowActive = false;

namespace {
// Made on first use, after an engine with its preference store exists. Until the player has
// chosen, both permissions stand as the SDK starts every module: with consent.
struct ConsentStates {
    HardData<bool> analytics{GDPRMan::kAnalyticsKey, true};
    HardData<bool> ads{GDPRMan::kAdsKey, true};
    HardData<bool> choice{GDPRMan::kChoiceKey, false};
    HardData<bool> forgot{GDPRMan::kForgotKey, false};
};
std::optional<ConsentStates> states;
ConsentStates& States() {
    if (!states) states.emplace();
    return *states;
}
}  // namespace

// Statics outlive a single engine. Dropping states here makes the next States() call build the
// settings anew, and clearing the callbacks keeps a former listener from being called.
ENGINE_STATIC_RESET({
    BrivelSDK::GDPRMan::Instance = nullptr;
    BrivelSDK::GDPRMan::gdprCanvas = nullptr;
    BrivelSDK::GDPRMan::ReportModuleIsReady = nullptr;
    BrivelSDK::GDPRMan::onGDPR_FlowEnableDisable.Clear();
    BrivelSDK::GDPRMan::flowActive = false;
    states.reset();
});

HardData<bool>& GDPRMan::analyticsState() { return States().analytics; }
HardData<bool>& GDPRMan::adsState() { return States().ads; }
HardData<bool>& GDPRMan::choiceConfirmed() { return States().choice; }
HardData<bool>& GDPRMan::adjustForgot() { return States().forgot; }

// Reports ready at once instead of waiting for an answer, and ignores the consent argument because
// the stored answers decide. isReady_ is left alone here; OnGDPRFlowResult sets it.
void GDPRMan::InitializeSuperEarly(bool, ReadyCallback onModuleReadyToUse) {
    if (onModuleReadyToUse) onModuleReadyToUse(this);
}

void GDPRMan::OnCreate() {
    Instance = this;
    vendor::EventPipeline* pipeline = vendor::VendorRuntime::Current().pipeline();
    if (!choiceConfirmed()) return;  // the start hook asks, once the designer's switch is set
    // Comes before the analytics branch because that branch may return early, and the ad SDK needs
    // its flag either way.
    vendor::AdMediationSdk::Current().SetHasUserConsent(adsState());
    if (analyticsState()) {
        if (pipeline) pipeline->ReleaseUploads();
        return;
    }
    // Refused in an earlier run: nothing is to be recorded again, and an erase that failed then
    // is done before anything is sent.
    if (pipeline) pipeline->StopRecording();
    if (!adjustForgot()) DeviceErasure::Begin();
    else if (pipeline) pipeline->ReleaseUploads();  // the erasure request may still be waiting
}

// The screen must exist before ApplyDisruptiveButton runs, since that does nothing without
// gdprCanvas.
void GDPRMan::OnStart() {
    EnsureScreen();
    ApplyDisruptiveButton();
    if (choiceConfirmed()) return;
    // A first launch keeps everything on the device until the player has answered.
    if (FirstLaunchConsent::Applies(*this)) FirstLaunchConsent::Show(*this);
    else if (vendor::EventPipeline* pipeline = vendor::VendorRuntime::Current().pipeline()) pipeline->ReleaseUploads();
}

GDPRFlowController* GDPRMan::EnsureScreen() {
    if (gdprCanvas) return gdprCanvas.get();
    if (!gdprTemplate) return nullptr;
    engine::SceneObject* screen = engine::Instantiate(gdprTemplate, &gameObject().transform());
    if (!screen) return nullptr;
    gdprCanvas = screen->GetComponentInChildren<GDPRFlowController>(true);
    if (gdprCanvas) {
        if (!gameTitle.empty()) gdprCanvas->SetName(gameTitle);
        gdprCanvas->PopulateLinks(partnerLinks);
        // Built hidden, so creating the screen at start does not open the flow.
        if (gdprCanvas->root) gdprCanvas->root->SetActive(false);
    }
    return gdprCanvas.get();
}

void GDPRMan::SetFlowActive(bool active) {
    // Set before the event, which carries no argument: listeners have to read isGDPR_flowActive to
    // learn whether the flow opened or closed.
    flowActive = active;
    onGDPR_FlowEnableDisable.Invoke();
}

void GDPRMan::RequestGDPRFlow() {
    // Without an instance there is no template to build from, so only a screen that already exists
    // can be used.
    GDPRFlowController* screen = Instance ? Instance->EnsureScreen() : gdprCanvas.get();
    if (!screen) {
        engine::Log::Error("The consent screen is not set up");
        return;
    }
    screen->ReturnToFlow(&GDPRMan::OnGDPRFlowResult);
    SetFlowActive(true);
}

void GDPRMan::ApplyDisruptiveButton() {
    if (!gdprCanvas || !gdprCanvas->disruptiveButton) return;
    engine::Button& reopen = *gdprCanvas->disruptiveButton;
    // Offered only after a confirmed choice with at least one refusal: analytics allowed and ads
    // refused shows the button, both allowed hides it.
    reopen.gameObject().SetActive(choiceConfirmed() && IsPermissionPending());
    // This runs at start and again after each answer; without the clear, handlers would pile up
    // and one click would request the flow several times.
    reopen.onClick.Clear();
    reopen.onClick.Add([] { RequestGDPRFlow(); });
}

void GDPRMan::OnGDPRFlowResult(bool analytics, bool ads) {
    choiceConfirmed() = true;
    analyticsState() = analytics;
    adsState() = ads;
    vendor::AdMediationSdk::Current().SetHasUserConsent(ads);
    // A refusal starts the erasure if none has been completed yet, and otherwise just stops
    // recording. A permission releases uploads unless an erasure is still pending, so events are
    // not let out ahead of it.
    vendor::EventPipeline* pipeline = vendor::VendorRuntime::Current().pipeline();
    // The forget flag is stored by the erasure once the erase is done.
    if (!analytics && !adjustForgot()) DeviceErasure::Begin();
    else if (!analytics && pipeline) pipeline->StopRecording();
    else if (analytics && pipeline && !DeviceErasure::pending()) pipeline->ReleaseUploads();
    if (ReportModuleIsReady) {
        // Moved out and nulled before the call, so the report is made once and a callback that
        // assigns a new one does not have it wiped afterwards.
        auto report = std::move(ReportModuleIsReady);
        ReportModuleIsReady = nullptr;
        report(Instance.get());
    }
    if (Instance) {
        Instance->IsReady(true);
        if (Instance->enableModuleLogs)
            StringDebug::Log("Consent: analytics " + std::string(analytics ? "allowed" : "refused") + ", ads " +
                                 (ads ? "allowed" : "refused"),
                             kLogColor);
    }
    ApplyDisruptiveButton();
    SetFlowActive(false);
}

}  // namespace BrivelSDK
