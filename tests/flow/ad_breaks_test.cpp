/*
 * Runs a test scene through simulated seconds and checks that an interstitial is held back at the
 * start of the run and again just after a rewarded ad.
 */
#include <gtest/gtest.h>

#include "flow/ad_breaks.h"
#include "support/engine_fixture.h"

namespace {

class AdBreaksTest : public testing_support::EngineTest {};

TEST_F(AdBreaksTest, NoInterstitialEarlyInTheRunOrSoonAfterARewardedAd) {
    AdBreaks* breaks = nullptr;
    LoadTestScene([&] { breaks = engine::SceneObject::Create("Ads")->AddComponent<AdBreaks>(); });
    breaks->firstInterstitialAfterSeconds = 3.f;
    breaks->quietAfterRewardedSeconds = 2.f;
    RunSeconds(2.5);
    EXPECT_FALSE(breaks->InterstitialAllowedNow()) << "in the first seconds of the run";
    RunSeconds(1.0);
    EXPECT_TRUE(breaks->InterstitialAllowedNow());
    AdBreaks::NoteRewardedAdWatched();
    // 1.5 s lies inside the 2 s quiet time; the further second below makes 2.5 s, which is past
    // it.
    RunSeconds(1.5);
    EXPECT_FALSE(breaks->InterstitialAllowedNow()) << "right after a rewarded ad";
    RunSeconds(1.0);
    EXPECT_TRUE(breaks->InterstitialAllowedNow());
}

}  // namespace
