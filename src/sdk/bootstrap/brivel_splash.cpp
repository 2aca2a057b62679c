/*
 * Makes the most recently created splash reachable through Instance, where the bootstrap finds it.
 * SetProgress does nothing without an image.
 */
#include "sdk/bootstrap/brivel_splash.h"

#include "engine/core/statics.h"

namespace BrivelSDK {

engine::Handle<BrivelSplash> BrivelSplash::Instance;
ENGINE_STATIC_RESET({ BrivelSDK::BrivelSplash::Instance = nullptr; });

void BrivelSplash::OnCreate() { Instance = this; }

void BrivelSplash::SetProgress(float progress) {
    if (engine::Image* image = progressImage.get()) image->fillAmount = progress;
}

}  // namespace BrivelSDK
