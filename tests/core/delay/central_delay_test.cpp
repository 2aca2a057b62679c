/*
 * Steps the delay service through frames of fixed length and compares a journal of its callbacks.
 * SetDelay returns a handle, the batched update ticks it, and each step reports progress until the
 * end callback runs; the handle can also be stopped by hand or by a scene unload. Journal entries
 * carry the frame number counted from startFrame, so one comparison covers timing, order and
 * number of calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/batched_update/batched_update.h"
#include "core/delay/central_delay.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

using namespace com::velmor::core;
using Events = std::vector<std::string>;

namespace {

// Frames of a quarter second, and a journal of every callback tagged with its frame.
class CentralDelayTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // A quarter second is exact in binary, so the fractions in the journal can be compared as
        // text without rounding noise.
        engine().time().UseScriptedDelta(0.25);
        LoadTestScene([] {}, "Play");
        CentralDelay::CreateSingletonReference();
        delays = CentralDelay::Instance.get();
        ASSERT_NE(delays, nullptr);
        // Taken last, so that the first frame a test runs is numbered 1.
        startFrame = engine::Time::frameCount();
    }

    std::shared_ptr<DelayInstance> Start(const std::string& tag, float seconds, bool cancelOnSceneLoad = false) {
        // Progress is the share of the delay still left, not seconds: half a second after one
        // quarter-second step reports 0.25 / 0.5 = 0.5. The tag is captured by value because the
        // callbacks run after Start has returned.
        return delays->SetDelay(
            seconds, cancelOnSceneLoad, [this, tag](float p) { Note(tag + " " + Fraction(p)); },
            [this, tag] { Note(tag + " end"); });
    }
    void Note(const std::string& what) {
        journal.push_back(std::to_string(engine::Time::frameCount() - startFrame) + ": " + what);
    }
    static std::string Fraction(float p) {
        char text[32];
        // %g drops trailing zeros, which gives "0.75" and a plain "0".
        std::snprintf(text, sizeof text, "%g", p);
        return text;
    }

    CentralDelay* delays = nullptr;
    long long startFrame = 0;
    Events journal;
};

TEST_F(CentralDelayTest, ServiceIsKeptAliveAfterTheBatchedUpdate) {
    EXPECT_EQ(delays->gameObject().name, "CentralDelay");
    EXPECT_EQ(delays->gameObject().scene(), &engine().scenes().keepAliveScene());
    EXPECT_NE(BatchedUpdate::Instance.get(), nullptr);
    // SetUp asks only for the delay service, yet the batched update must exist as well and hold
    // the lower priority value.
    EXPECT_LT(BatchedUpdate::Instance->TickPriority(), delays->TickPriority());
    EXPECT_EQ(delays->TickPriority(), -99900);
}

TEST_F(CentralDelayTest, OneSecondAtQuarterSecondFramesCountsDownThenEndsInTheSameStep) {
    auto delay = Start("d", 1.f);
    // Four steps use up the second; the two further frames show that nothing is called after the
    // end.
    RunFrames(6);
    EXPECT_EQ(journal, (Events{"1: d 0.75", "2: d 0.5", "3: d 0.25", "4: d 0", "4: d end"}));
    EXPECT_FALSE(delay->IsRunning());
    EXPECT_EQ(delays->ListOfDelayInstance().size(), 1u) << "ended delays stay listed";
    // Ended delays remain in the service's list but must leave the tracker, or they would go on
    // being ticked.
    EXPECT_EQ(BatchedUpdate::Instance->BatchUpdateHandlerTracker().Count(), 0);
}

TEST_F(CentralDelayTest, DelayOfZeroOrLessEndsOnItsFirstStepAfterOneProgressCall) {
    for (float seconds : {0.f, -1.f}) {
        SCOPED_TRACE(seconds);
        journal.clear();
        // The second pass starts three frames later; without a new base its entries would read 4
        // instead of 1.
        startFrame = engine::Time::frameCount();
        Start("d", seconds);
        RunFrames(3);
        EXPECT_EQ(journal, (Events{"1: d 0", "1: d end"}));
    }
}

TEST_F(CentralDelayTest, TimeScaleZeroHoldsTheDelayWhileProgressIsStillReported) {
    Start("d", 0.5f);
    RunFrames(1);
    engine::Time::SetTimeScale(0.f);
    // Two frames with a zero delta repeat 0.5, so the callback still runs while the remaining time
    // stands still.
    RunFrames(2);
    engine::Time::SetTimeScale(1.f);
    RunFrames(2);
    EXPECT_EQ(journal, (Events{"1: d 0.5", "2: d 0.5", "3: d 0.5", "4: d 0", "4: d end"}));
}

TEST_F(CentralDelayTest, ForceUnregisterStopsWithoutTheEndAndKeepsTheDelayListed) {
    auto delay = Start("d", 1.f);
    RunFrames(1);
    delay->ForceUnregister();
    // Three steps would have finished the delay, so five frames leave room for a late progress or
    // end call to show up.
    RunFrames(5);
    EXPECT_EQ(journal, (Events{"1: d 0.75"}));
    EXPECT_FALSE(delay->IsRunning());
    ASSERT_EQ(delays->ListOfDelayInstance().size(), 1u);
    EXPECT_EQ(delays->ListOfDelayInstance()[0], delay);
}

TEST_F(CentralDelayTest, SceneUnloadCancelsMarkedDelaysAndTheOthersRunToTheirEnd) {
    auto kept = Start("kept", 1.f);
    auto cancelled = Start("cancelled", 1.f, true);
    auto forced = Start("forced", 1.f);
    RunFrames(2);
    forced->ForceUnregister();
    journal.clear();
    // Two steps have used half of each delay. After the load the kept one goes on from 0.5 to 0.25
    // in frame 3. The cancelled one leaves the list, while the one stopped by hand stays in it
    // beside the one that ran out.
    LoadTestScene([] {}, "Next");
    RunFrames(4);
    // The unload falls between frames 2 and 3: the kept delay loses no step.
    EXPECT_EQ(journal, (Events{"3: kept 0.25", "4: kept 0", "4: kept end"}));
    EXPECT_FALSE(cancelled->IsRunning());
    EXPECT_EQ(delays->ListOfDelayInstance(), (std::vector<std::shared_ptr<DelayInstance>>{kept, forced}));

    // A second unload after the end brings nothing back.
    journal.clear();
    LoadTestScene([] {}, "Again");
    RunFrames(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(CentralDelayTest, DelayStartedFromAnotherDelaysEndBeginsOnTheNextTick) {
    std::shared_ptr<DelayInstance> second;
    delays->SetDelay(0.25f, false, nullptr, [&] {
        Note("first end");
        // Started during the tick of frame 1, the new delay takes no step in that tick. Its first
        // comes in frame 2, with 0.5 left, and it ends in frame 3.
        second = Start("second", 0.5f);
    });
    RunFrames(4);
    EXPECT_EQ(journal, (Events{"1: first end", "2: second 0.5", "3: second 0", "3: second end"}));
}

TEST_F(CentralDelayTest, FailingEndCallbackDoesNotEndTheDelayAgain) {
    int ends = 0;
    delays->SetDelay(0.25f, false, nullptr, [&] {
        ++ends;
        // The count can stay at 1 only if the delay is already out of the running set, or marked
        // as ended, when its callback throws.
        throw std::runtime_error("end broke");
    });
    // Started second so that it is walked after the failing one. It needs four steps and gets none
    // in frame 1, so it ends in frame 5, the last one run.
    auto other = Start("other", 1.f);
    RunFrames(5);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(other->IsRunning());
    // The failure ended that tick's walk, so the delay after it lost one step, and only one.
    EXPECT_EQ(journal.back(), "5: other end");
}

TEST_F(CentralDelayTest, WithoutTheBatchedUpdateADelayReportsAndNeverRuns) {
    // The batched update goes before the delay is started, so there is nothing to register with.
    // One error is expected in total, not one per frame.
    engine::DestroyImmediate(&BatchedUpdate::Instance->gameObject());
    auto delay = Start("d", 0.25f);
    RunFrames(2);
    EXPECT_FALSE(delay->IsRunning());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(LinesOf(engine::LogType::Error).size(), 1u);
}

}  // namespace
