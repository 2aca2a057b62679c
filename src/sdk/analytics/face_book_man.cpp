/*
 * Brings up the social SDK, or joins one that is already running, and both paths end in
 * OnInitComplete, which activates the app, reports the module and sets its flag. The optional
 * heartbeat runs beside this and sends only while the SDK is initialised.
 */
#include "sdk/analytics/face_book_man.h"

#include "vendor/social/social_sdk.h"

namespace BrivelSDK {

void FaceBookMan::InitializeSuperEarly(bool hasConsent, ReadyCallback onModuleReadyToUse) {
    vendor::SocialSdk& social = vendor::SocialSdk::Current();
    if (social.IsInitialized()) {
        OnInitComplete(hasConsent, onModuleReadyToUse);
        return;
    }
    // The completion may arrive after this component is gone, so it holds a handle and checks it.
    engine::Handle<FaceBookMan> self = this;
    social.Init([self, hasConsent, onModuleReadyToUse] {
        if (self) self->OnInitComplete(hasConsent, onModuleReadyToUse);
    });
}

void FaceBookMan::OnInitComplete(bool, const ReadyCallback& onModuleReadyToUse) {
    vendor::SocialSdk::Current().ActivateApp();
    if (onModuleReadyToUse) onModuleReadyToUse(this);
    IsReady(true);
}

void FaceBookMan::OnStart() { StartRoutine(Heartbeat()); }

engine::SteppedRoutine FaceBookMan::Heartbeat() {
    int i = 0;
    while (enableTestAnalytics) {
        vendor::SocialSdk& social = vendor::SocialSdk::Current();
        if (social.IsInitialized()) {
            social.LogAppEvent("time_passed", std::nullopt, {{"TP", std::to_string(i)}});
            ModuleLog("FB log sent");
            // Counts only sent events, so the values run 0, 2, 4 and do not advance while the SDK
            // is starting.
            i += 2;
        }
        co_await engine::WaitForSeconds{2.f};
    }
}

}  // namespace BrivelSDK
