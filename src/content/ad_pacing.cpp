/*
 * Works out the interstitial pacing by laying stored A/B test values over a fallback, then passes
 * it on. Fallback supplies the starting values, Read replaces those for which a valid test value
 * exists, and nothing takes effect until ApplyTo.
 */
#include "content/ad_pacing.h"

#include <charconv>

#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "flow/ad_breaks.h"
#include "sdk/ab/ab_man.h"
#include "sdk/ads/max_man.h"
#include "sdk/bootstrap/brivel.h"
#include "vendor/runtime/vendor_runtime.h"

namespace content {

namespace {
// A listed test's stored value as a whole number in range; false when unlisted, unset or bad.
bool WholeValue(BrivelSDK::ABMan& ab, const char* title, int lowest, int highest, int& out) {
    for (const BrivelSDK::ABKeep& entry : ab.AB_entries) {
        // An entry without a hardAB is passed over, so a later one with the same title can still
        // answer; the first that has one decides, even if its value is bad.
        if (entry.title != title || !entry.hardAB) continue;
        const std::string& text = entry.hardAB->storedValue();
        // An empty value counts as unset and, unlike a bad one, gives no warning.
        if (text.empty()) return false;
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops quietly at the first character that doesn't fit, so the end check is
        // what rejects "15s" or "1.5"; a number too large for int sets the error instead.
        if (error != std::errc{} || end != text.data() + text.size() || value < lowest || value > highest) {
            engine::Log::Warning(std::string("A/B test ") + title + " has the value '" + text + "', not a whole number from " +
                                 std::to_string(lowest) + " to " + std::to_string(highest) + "; the shipped pacing stays");
            return false;
        }
        out = value;
        return true;
    }
    return false;
}
constexpr int kLongestQuietSeconds = 3600;
}  // namespace

AdPacing AdPacing::Fallback() {
    AdPacing p;
    // Only the level comes from the vendor settings; the three times keep their member defaults.
    p.fromLevel = vendor::VendorRuntime::Current().settings().adPlacements.interstitialFromLevel;
    return p;
}

BrivelSDK::ABMan* AdPacing::RunningABMan() {
    engine::SceneObject* sdk = BrivelSDK::Brivel::brivelGo.get();
    return sdk ? sdk->GetComponentInChildren<BrivelSDK::ABMan>(true) : nullptr;
}

AdPacing AdPacing::Read(BrivelSDK::ABMan* ab, AdPacing p) {
    if (!ab) return p;
    ab->allSettings();
    int v = 0;
    // `v` is written only when WholeValue returns true, so sharing it can't carry one test's value
    // into the next field. With the gap stored as "30" and the others unset, only gapSeconds
    // changes.
    if (WholeValue(*ab, kGapTest, 0, kLongestQuietSeconds, v)) p.gapSeconds = static_cast<float>(v);
    if (WholeValue(*ab, kAfterRewardedTest, 0, kLongestQuietSeconds, v)) p.afterRewardedSeconds = static_cast<float>(v);
    if (WholeValue(*ab, kFirstAfterTest, 0, kLongestQuietSeconds, v)) p.firstAfterSeconds = static_cast<float>(v);
    if (WholeValue(*ab, kFromLevelTest, 1, 1000, v)) p.fromLevel = v;
    return p;
}

void AdPacing::ApplyTo(AdBreaks& breaks) const {
    BrivelSDK::MAXMan::Set_MinimumInterstitialGap(gapSeconds);
    // The time after a rewarded ad goes to both the ad module and the game's breaks, so the two
    // keep the same quiet period.
    BrivelSDK::MAXMan::Set_InterstitialSkipTimeAfterRV(afterRewardedSeconds);
    breaks.firstLevelWithInterstitial = fromLevel;
    breaks.firstInterstitialAfterSeconds = firstAfterSeconds;
    breaks.quietAfterRewardedSeconds = afterRewardedSeconds;
}

}  // namespace content
