#pragma once
#include <string>

class AdBreaks;

namespace BrivelSDK {
class ABMan;
}

namespace content {

// How often the game shows interstitials. The values come through the A/B tests (so a publisher
// can try others); a test that is not listed, or has no value or a bad one, keeps the fallback.
struct AdPacing {
    // The A/B tests' titles (content/sdk/ab_tests.json), in whole seconds or a level number.
    static constexpr const char* kGapTest = "interstitial_gap_seconds";
    static constexpr const char* kAfterRewardedTest = "interstitial_after_rewarded_seconds";
    static constexpr const char* kFirstAfterTest = "interstitial_first_after_seconds";
    static constexpr const char* kFromLevelTest = "interstitial_from_level";

    // The ad module's own defaults, and the vendor settings' first level.
    float gapSeconds = 15.f;
    float afterRewardedSeconds = 15.f;
    float firstAfterSeconds = 0.f;
    int fromLevel = 3;

    static AdPacing Fallback();
    // `ab` null (no SDK): the fallback.
    static AdPacing Read(BrivelSDK::ABMan* ab, AdPacing fallback);
    // The SDK's A/B module, when the SDK runs.
    static BrivelSDK::ABMan* RunningABMan();

    // Hands the values to the ad module (when it runs) and to the game's ad breaks.
    void ApplyTo(AdBreaks& breaks) const;
};

}  // namespace content
