#pragma once
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "engine/math/color.h"

namespace BrivelSDK {

// The banner follows a desired on/off state; a routine on the centralizer sends changes to the
// ad SDK and keeps repeating the hide while it is off.
class MaxBanner {
public:
    static std::shared_ptr<MaxBanner> Create(std::string adUnitId, engine::Color backgroundColor, bool log);
    void SetActive(bool enable) { enabledSetByDeveloper = enable; }
    bool bannerShouldBeEnabled() const { return enabledSetByDeveloper; }

    bool log = false;
    engine::Color bgColor;
    bool enabledSetByDeveloper = false;
    bool sdkThinksEnabled = false;
    std::string adUnitId;

private:
    MaxBanner(std::string adUnitId, engine::Color backgroundColor, bool log);
    void InitializeBannerAds();
    // Owns its banner, so it may outlive the module that made it.
    static engine::SteppedRoutine ControlBannerRoutine(std::shared_ptr<MaxBanner> banner);
};

}  // namespace BrivelSDK
