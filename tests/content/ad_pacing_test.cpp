/*
 * Checks how the pacing of interstitial ads is read from remotely served settings. The fixture
 * loads a JSON text into the mediation SDK's remote config, then creates an A/B component with the
 * shipped list of tests, and AdPacing::Read takes its values from that component, with a fallback
 * for what is absent or refused. One test holds the shipped settings to minimum limits, the other
 * feeds in good, bad and missing values. The remote config, the key list, the preferences and the
 * captured log lines outlive a single read, so they are replaced or cleared between cases.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/ab_test_list.h"
#include "content/ad_pacing.h"
#include "content/level_library.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_object.h"
#include "flow/ad_breaks.h"
#include "sdk/ab/ab_man.h"
#include "sdk/settings/hard_data.h"
#include "support/engine_fixture.h"
#include "vendor/ad_mediation/ad_mediation_sdk.h"

namespace content {
namespace {

namespace fs = std::filesystem;

class AdPacingTest : public testing_support::EngineTest {
protected:
    static fs::path SdkFolder() { return fs::path(LevelLibrary::DefaultFolder()).parent_path() / "sdk"; }
    // The SDK's A/B module with the shipped list of tests, answered by `served` this run.
    BrivelSDK::ABMan* ABWith(const std::string& served) {
        std::string error;
        EXPECT_TRUE(vendor::AdMediationSdk::Current().remoteConfig().LoadText(served, error)) << error;
        // The key list is static and shared by all instances, so it is emptied before another
        // component is set up in the same test.
        BrivelSDK::HardData<std::string>::keyList().clear();
        auto* ab = engine::SceneObject::Create("AB")->AddComponent<BrivelSDK::ABMan>();
        std::vector<std::string> errors;
        ab->AB_entries = ABTestList::Load((SdkFolder() / ABTestList::kFile).string(), errors);
        // The streamed message is evaluated only when the expectation fails, so front() is never
        // called on an empty vector.
        EXPECT_TRUE(errors.empty()) << errors.front();
        return ab;
    }
    // Matches a fragment in captured lines of any level, so the wording around it can change
    // freely.
    bool Warned(const std::string& part) const {
        for (const Line& l : logLines)
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
    static std::string Shipped() {
        std::ifstream in(SdkFolder() / "remote_config.json");
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(AdPacingTest, TheShippedSettingsKeepInterstitialsRareAndEarlyPlayFree) {
    const AdPacing p = AdPacing::Read(ABWith(Shipped()), AdPacing::Fallback());
    EXPECT_GE(p.gapSeconds, 60.f) << "at least a minute between interstitials";
    EXPECT_GE(p.afterRewardedSeconds, 60.f) << "none soon after a rewarded ad";
    EXPECT_GE(p.firstAfterSeconds, 120.f) << "none in the first minutes of play";
    // The comparison is strict, so 4 is the lowest level that passes.
    EXPECT_GT(p.fromLevel, 3) << "none before a higher level than the Part's default";
}

TEST_F(AdPacingTest, ServedValuesOverrideTheFallbackAndBadOnesAreRefused) {
    struct Case {
        const char* served;
        float gap, afterRewarded, firstAfter;
        int fromLevel;
        bool warned;
    };
    // Cases name only the fields they change and take the rest from here, so they stay valid when
    // the fallback numbers are altered.
    const AdPacing f = AdPacing::Fallback();
    // Each value is judged on its own: a good one replaces its field and leaves the others alone.
    // Text that is no number, a negative time and level 0 are refused with a warning, while an
    // absent key keeps the fallback silently, as "{}" shows.
    const Case cases[] = {
        {R"({"interstitial_gap_seconds": "60"})", 60.f, f.afterRewardedSeconds, f.firstAfterSeconds, f.fromLevel, false},
        {R"({"interstitial_from_level": "9", "interstitial_first_after_seconds": "240"})", f.gapSeconds,
         f.afterRewardedSeconds, 240.f, 9, false},
        {R"({"interstitial_gap_seconds": "soon", "interstitial_after_rewarded_seconds": "-5"})", f.gapSeconds,
         f.afterRewardedSeconds, f.firstAfterSeconds, f.fromLevel, true},
        {R"({"interstitial_from_level": "0"})", f.gapSeconds, f.afterRewardedSeconds, f.firstAfterSeconds, f.fromLevel,
         true},
        {"{}", f.gapSeconds, f.afterRewardedSeconds, f.firstAfterSeconds, f.fromLevel, false},
    };
    for (const Case& c : cases) {
        // Preferences and log lines are cleared before the read, so neither a stored value nor a
        // warning from the previous case can decide this one.
        engine::PreferenceStore::DeleteAll();
        logLines.clear();
        const AdPacing p = AdPacing::Read(ABWith(c.served), f);
        EXPECT_EQ(p.gapSeconds, c.gap) << c.served;
        EXPECT_EQ(p.afterRewardedSeconds, c.afterRewarded) << c.served;
        EXPECT_EQ(p.firstAfterSeconds, c.firstAfter) << c.served;
        EXPECT_EQ(p.fromLevel, c.fromLevel) << c.served;
        EXPECT_EQ(Warned("the shipped pacing stays"), c.warned) << c.served;
    }
    // A null component is accepted and yields the fallback.
    EXPECT_EQ(AdPacing::Read(nullptr, f).gapSeconds, f.gapSeconds) << "without the SDK";
}

}  // namespace
}  // namespace content
