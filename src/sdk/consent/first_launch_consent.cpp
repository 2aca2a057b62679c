/*
 * Decides whether this start must ask for consent and opens the flow, handing its result to
 * GDPRMan.
 */
#include "sdk/consent/first_launch_consent.h"

#include "engine/log/log.h"
#include "sdk/consent/gdpr_man.h"

namespace BrivelSDK {

bool FirstLaunchConsent::Applies(const GDPRMan& man) { return man.showFlowOnFirstLaunch && !GDPRMan::choiceConfirmed(); }

bool FirstLaunchConsent::Show(GDPRMan& man) {
    GDPRFlowController* screen = man.EnsureScreen();
    if (!screen) {
        engine::Log::Error("The consent screen is not set up: nothing is uploaded until a choice is made");
        return false;
    }
    screen->StartFlow(&GDPRMan::OnGDPRFlowResult);
    // Reached only with a screen; a missing one returns before the flow is marked active.
    GDPRMan::SetFlowActive(true);
    return true;
}

}  // namespace BrivelSDK
