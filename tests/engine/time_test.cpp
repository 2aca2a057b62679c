/*
 * Checks the engine clock with scripted frame lengths, 1/60 s unless a test sets another: game
 * time obeys the scale and the cap, while real time does not.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class TimeTest : public testing_support::EngineTest {};

TEST_F(TimeTest, ScaledTimeFollowsTheScaleWhileRealTimeRunsOn) {
    Time::SetTimeScale(0.5f);
    // 60 frames of 1/60 s make 1 s of real time and, at scale 0.5, 0.5 s of game time.
    RunFrames(60);
    EXPECT_NEAR(Time::time(), 0.5f, 1e-4f);
    EXPECT_NEAR(Time::unscaledTime(), 1.f, 1e-4f);
    EXPECT_NEAR(Time::deltaTime(), 0.5f / 60.f, 1e-6f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.f / 60.f, 1e-6f);
    EXPECT_EQ(Time::frameCount(), 60);
    Time::SetTimeScale(-1.f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f) << "a negative scale is treated as a pause";
}

TEST_F(TimeTest, ALongFrameCountsAsTheCapInGameTimeButFullyInRealTime) {
    Time::SetMaximumDeltaTime(0.1f);
    // A single 2 s frame is cut to 0.1 s of game time.
    engine().time().UseScriptedDelta(2.0);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.f);
    // A zero cap is ignored, so the earlier 0.1 stays.
    Time::SetMaximumDeltaTime(0.f);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 0.1f) << "a cap of zero would stop the game";
}

TEST_F(TimeTest, RunSecondsRunsWholeFramesOfTheScriptedClock) {
    RunSeconds(0.5);
    // 0.5 s at 60 frames a second is 30 frames.
    EXPECT_EQ(Time::frameCount(), 30);
    Time::SetTargetFrameRate(60);
    EXPECT_EQ(Time::targetFrameRate(), 60);
}

}  // namespace
