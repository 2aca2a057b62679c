#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/action_list.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/scene/component.h"
#include "sdk/bootstrap/i_brivel_initiatable.h"
#include "sdk/consent/gdpr_flow_controller.h"
#include "sdk/settings/hard_data.h"

namespace BrivelSDK {

// The consent module: the player's two stored answers, what follows from them (the ad SDK's
// consent flag, the attribution SDK's one forget-device request) and the screen that asks.
// It asks on its own only at a first launch (FirstLaunchConsent); otherwise the screen opens on
// request. It also decides when recorded events may leave the device.
class GDPRMan : public engine::Component, public IBrivelInitiatable {
public:
    static constexpr const char* kLogColor = "440088";
    static constexpr const char* kAnalyticsKey = "GDPR_ANALYTICS_STATE";
    static constexpr const char* kAdsKey = "GDPR_ADS_STATE";
    static constexpr const char* kChoiceKey = "GDPR_CHOICE_CONFIRMED";
    static constexpr const char* kForgotKey = "GDPR_ADJUST_FORGOT";

    engine::TemplateObject gdprTemplate;  // holds a GDPRFlowController
    bool waitForGDPRFlow = false;
    bool enforceConsentFlow = false;
    std::vector<std::string> partnerLinks;
    std::string gameTitle;  // shown in the screen's texts
    bool showFlowOnFirstLaunch = true;
    bool enableModuleLogs = true;

    static engine::Handle<GDPRMan> Instance;
    static engine::Handle<GDPRFlowController> gdprCanvas;
    static std::function<void(IBrivelInitiatable*)> ReportModuleIsReady;
    static engine::ActionList<> onGDPR_FlowEnableDisable;
    static bool flowActive;  // read through isGDPR_flowActive

    static HardData<bool>& analyticsState();
    static HardData<bool>& adsState();
    static HardData<bool>& choiceConfirmed();
    static HardData<bool>& adjustForgot();
    static bool HasAnalyticsPermission() { return analyticsState(); }
    static bool HasAdPermission() { return adsState(); }
    static bool IsPermissionPending() { return !analyticsState() || !adsState(); }
    static bool isGDPR_flowActive() { return flowActive; }
    static bool ConsentApplies() { return false; }

    static void RequestGDPRFlow();
    static void OnGDPRFlowResult(bool analytics, bool ads);

    std::string LogColorCode() const override { return kLogColor; }
    void InitializeSuperEarly(bool hasConsent, ReadyCallback onModuleReadyToUse) override;
    bool IsReady() const override { return isReady_; }
    void IsReady(bool ready) override { isReady_ = ready; }
    void ForceDisableLogs() override { enableModuleLogs = false; }

    // Stored answers from an earlier run take effect before any other module starts.
    void OnCreate() override;
    void OnStart() override;
    // Builds the screen from gdprTemplate once; null when there is no template.
    GDPRFlowController* EnsureScreen();

    static void SetFlowActive(bool active);

private:
    static void ApplyDisruptiveButton();

    bool isReady_ = false;
};

}  // namespace BrivelSDK
