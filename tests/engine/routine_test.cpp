/*
 * Checks at which point of a frame a suspended coroutine resumes and what ends it early. The
 * Runner coroutines write "routine:" marks into the same journal as the component hooks, so a
 * single event list shows the order of both. Before each test body the fixture creates one runner,
 * runs a frame to get the start-up hooks over with, and empties the journal. Tests then start
 * routines, advance frames or seconds, and compare what was recorded since the last take.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "support/recording_test.h"

using namespace engine;
using testing_support::AddRecorder;
using testing_support::HookRecorder;
using Events = std::vector<std::string>;

namespace {

// Routines that note where they are in the shared journal.
class Runner : public HookRecorder {
public:
    // The "routine:" prefix is what TakeRoutineEvents filters on, so a mark written without it
    // would be dropped there.
    void Mark(const std::string& what) { journal->push_back("routine:" + what); }

    // The wait is taken by value, so it is copied into the coroutine frame and outlives the
    // temporary that the caller passes in.
    SteppedRoutine Wait(WaitForSeconds wait) {
        Mark("before");
        co_await wait;
        Mark("after");
    }
    SteppedRoutine WaitReal(WaitForSecondsRealtime wait) {
        co_await wait;
        Mark("real");
    }
    SteppedRoutine WaitMs(int ms) {
        co_await WaitForMilliseconds{ms};
        Mark("ms");
    }
    // The mark is made after each resumption, so it carries the number of the frame that resumed
    // the routine, not of the one that suspended it.
    SteppedRoutine EveryFrame(int times) {
        for (int i = 0; i < times; ++i) {
            co_await NextFrame{};
            Mark("frame " + std::to_string(Time::frameCount()));
        }
    }
    SteppedRoutine AtEndOfFrame() {
        co_await EndOfFrame{};
        Mark("end of frame");
    }
    // The condition is also taken by value, since it is called on later frames, long after the
    // call that supplied it has returned.
    SteppedRoutine Until(std::function<bool()> condition) {
        co_await WaitUntil{std::move(condition)};
        Mark("until");
    }
    SteppedRoutine While(std::function<bool()> condition) {
        co_await WaitWhile{std::move(condition)};
        Mark("while");
    }
    SteppedRoutine Child() {
        co_await NextFrame{};
        Mark("child done");
    }
    // Awaiting another routine suspends this one until the child has run to its end, so "child
    // done" precedes "parent done".
    SteppedRoutine Parent() {
        co_await Child();
        Mark("parent done");
    }
    SteppedRoutine Failing() {
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    }
};

class RoutineTest : public testing_support::RecordingTest {
protected:
    void SetUp() override {
        LoadTestScene([this] {
            runner = SceneObject::Create("runner")->AddComponent<Runner>();
            // The tag becomes the prefix of the hook events, as in "runner:tick".
            runner->tag = "runner";
        });
        // Without this frame, the first frame of each test would also record the start hook and
        // the exact event lists would not match.
        RunFrames(1);
        TakeEvents();
    }
    // The routines' own events since the last call, without the hooks of the frame.
    Events TakeRoutineEvents() {
        Events got = TakeEvents();
        // rfind with position 0 can match only at the start of the string, which makes it a
        // starts-with test.
        std::erase_if(got, [](const std::string& e) { return e.rfind("routine:", 0) != 0; });
        return got;
    }
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, RunsToItsFirstSuspensionWhenStarted) {
    // The part before the first co_await runs inside StartRoutine itself: "before" is recorded
    // although no frame has run yet.
    RoutineId id = runner->StartRoutine(runner->Wait({1.f}));
    EXPECT_TRUE(id);
    EXPECT_EQ(TakeEvents(), (Events{"routine:before"}));
    EXPECT_TRUE(engine().routines().IsRunning(id));
}

TEST_F(RoutineTest, AZeroWaitResumesOnALaterFrameNeverTheCallingOne) {
    // Started between frames and started from inside a tick.
    runner->StartRoutine(runner->Wait({0.f}));
    RunFrames(1);
    EXPECT_EQ(TakeEvents(), (Events{"routine:before", "runner:tick", "routine:after", "runner:late",
                                    "runner:overlay"}));
    runner->onTick = [this] {
        // Starting from inside a tick is the harder case: the point where waits resume comes later
        // in this same frame, yet "after" must not appear until the next one.
        runner->StartRoutine(runner->Wait({0.f}));
        // The hook clears itself so that the second frame does not start another routine.
        runner->onTick = nullptr;
    };
    RunFrames(1);
    EXPECT_EQ(TakeEvents(), (Events{"runner:tick", "routine:before", "runner:late", "runner:overlay"}));
    RunFrames(1);
    EXPECT_EQ(TakeEvents(), (Events{"runner:tick", "routine:after", "runner:late", "runner:overlay"}));
}

TEST_F(RoutineTest, NextFrameAndEndOfFrameWaitsResumeAtTheirPlaceInTheFrame) {
    runner->StartRoutine(runner->EveryFrame(2));
    runner->StartRoutine(runner->AtEndOfFrame());
    // Read before any frame runs, so the two marks must carry this number plus 1 and plus 2.
    const long long frame = Time::frameCount();
    RunFrames(2);
    // NextFrame resumes between tick and late, EndOfFrame after the overlay. The end-of-frame wait
    // was started between frames and already completes in the first of the two.
    EXPECT_EQ(TakeEvents(), (Events{"runner:tick", "routine:frame " + std::to_string(frame + 1), "runner:late",
                                    "runner:overlay", "routine:end of frame", "runner:tick",
                                    "routine:frame " + std::to_string(frame + 2), "runner:late", "runner:overlay"}));
    EXPECT_EQ(engine().routines().ActiveCount(), 0);
}

TEST_F(RoutineTest, ScaledWaitsStopAtTimeScaleZeroWhileRealWaitsGoOn) {
    Time::SetTimeScale(0.f);
    runner->StartRoutine(runner->Wait({0.1f}));
    runner->StartRoutine(runner->WaitReal({0.1f}));
    runner->StartRoutine(runner->WaitMs(100));
    // Discards the "before" mark that starting the scaled wait has just written.
    TakeEvents();
    // One real second is ten times each wait, so both real-time waits finish while the scaled one
    // has made no progress at all.
    RunSeconds(1.0);
    EXPECT_EQ(TakeRoutineEvents(), (Events{"routine:real", "routine:ms"}));
    Time::SetTimeScale(1.f);
    // 0.05 s is under the 0.1 s wait and must not resume it; the next 0.1 s brings the total to
    // 0.15 s, which must.
    RunSeconds(0.05);
    EXPECT_TRUE(TakeRoutineEvents().empty()) << "the scaled wait counted paused time";
    RunSeconds(0.1);
    EXPECT_EQ(TakeRoutineEvents(), (Events{"routine:after"}));
}

TEST_F(RoutineTest, ConditionWaitsResumeOnTheFrameTheirConditionAllows) {
    bool open = false;
    // Both lambdas refer to the local flag, which works because both routines finish before the
    // test returns.
    runner->StartRoutine(runner->Until([&] { return open; }));
    runner->StartRoutine(runner->While([&] { return !open; }));
    RunFrames(3);
    EXPECT_EQ(engine().routines().ActiveCount(), 2);
    TakeEvents();
    open = true;
    RunFrames(1);
    EXPECT_EQ(TakeEvents(), (Events{"runner:tick", "routine:until", "routine:while", "runner:late",
                                    "runner:overlay"}));
}

TEST_F(RoutineTest, AParentWaitsForItsNestedRoutine) {
    runner->StartRoutine(runner->Parent());
    RunFrames(3);
    EXPECT_EQ(TakeRoutineEvents(), (Events{"routine:child done", "routine:parent done"}));
    EXPECT_EQ(engine().routines().ActiveCount(), 0);
}

// Every way a routine ends early: its object destroyed or deactivated, stop all, its own failure.
struct EndCase {
    const char* name;
    std::function<void(Runner&)> end;
};

class RoutineEndTest : public RoutineTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RoutineEndTest, EndsTheRoutineAndNothingResumesAfterwards) {
    runner->StartRoutine(runner->Wait({0.5f}));
    GetParam().end(*runner);
    // Drops the "before" mark from the start, so that whatever remains afterwards can only come
    // from a resumption.
    TakeEvents();
    // One second is twice the wait, so a routine that survived would have resumed by now. The
    // active count is read only after this run, which allows for endings that take effect during a
    // frame.
    RunSeconds(1.0);
    EXPECT_EQ(engine().routines().ActiveCount(), 0);
    EXPECT_TRUE(TakeRoutineEvents().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RoutineEndTest,
    ::testing::Values(EndCase{"DestroyImmediate", [](Runner& r) { DestroyImmediate(&r.gameObject()); }},
                      EndCase{"Destroy", [](Runner& r) { Destroy(&r.gameObject()); }},
                      EndCase{"Deactivate", [](Runner& r) { r.gameObject().SetActive(false); }},
                      EndCase{"StopAll", [](Runner& r) { r.StopAllRoutines(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEndsWhileOthersGoOn) {
    runner->StartRoutine(runner->Failing());
    runner->StartRoutine(runner->EveryFrame(2));
    // The failing routine throws in the first of these frames; the other one must still get both
    // of its resumptions.
    RunFrames(2);
    EXPECT_EQ(engine().routines().ActiveCount(), 0);
    const auto errors = LinesOf(LogType::Exception);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("routine broke"), std::string::npos);
    EXPECT_EQ(TakeRoutineEvents().size(), 2u);
}

TEST_F(RoutineTest, AConditionThatDestroysItsOwnerEndsTheRoutineSafely) {
    runner->StartRoutine(runner->Until([this] {
        // The owner disappears while the scheduler is evaluating this condition, and the condition
        // then returns true. The routine must still not resume, and the second routine on the same
        // object must end as well.
        DestroyImmediate(&runner->gameObject());
        return true;
    }));
    runner->StartRoutine(runner->EveryFrame(1));
    RunFrames(2);
    EXPECT_EQ(engine().routines().ActiveCount(), 0);
    EXPECT_TRUE(TakeRoutineEvents().empty());
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
    runner->gameObject().SetActive(false);
    // The returned id converts to false when the start is refused, and the logged line names the
    // object.
    EXPECT_FALSE(runner->StartRoutine(runner->Wait({0.f})));
    EXPECT_EQ(engine().routines().ActiveCount(), 0);
    EXPECT_TRUE(Logged("Routine couldn't be started because runner is inactive"));
}

}  // namespace
