/*
 * Checks a pool of components that move a float from one value to another over several frames and
 * report through start, run and end callbacks. Requests normally go to the manager, which hands
 * them to an idle member or adds a new one; some tests call a member directly to disturb a run in
 * progress. Progress grows by speed times frame time, so a run from 0 lasts 1 / speed seconds, and
 * frames here are 1/60 s long. The last tests cover the manager's test key and the number text
 * used in its log lines.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input_system.h"
#include "flow/general_decimal_text.h"
#include "flow/smooth_gain_values_manager.h"
#include "support/engine_fixture.h"

using engine::SceneObject;
using testing_support::EngineTest;

namespace {

class SmoothGainTest : public EngineTest {
protected:
    SmoothGainTest() {
        LoadTestScene([this] {
            auto* holder = SceneObject::Create("SmoothGainValuesManager");
            // A position away from the origin, so that a pool member created at the manager's
            // place can be told from one left at zero.
            holder->transform().SetPosition({1.f, 2.f, 3.f});
            manager = holder->AddComponent<SmoothGainValuesManager>();
            // The template is a name and a function that adds the component to a new root object.
            // The manager uses it when it needs another member.
            manager->smoothGainAValue = {"SmoothGainAValue",
                                         [](SceneObject& root) { root.AddComponent<SmoothGainAValue>(); }};
        });
        RunFrames(1);
    }

    // Runs 0 -> target at `speed` and records every value and callback.
    struct Record {
        int starts = 0;
        int ends = 0;
        std::vector<float> values;
        bool valueAfterEnd = false;
    };
    // The callbacks hold the record by reference, so it must outlive every frame in which its
    // request can still run.
    void Request(Record& r, float from, float to, float speed, float delay = 0.f, float progression = 0.f) {
        manager->TransitionValueSetTo(
            from, to, [&r] { ++r.starts; },
            [&r](float v) {
                if (r.ends > 0) r.valueAfterEnd = true;
                r.values.push_back(v);
            },
            [&r] { ++r.ends; }, speed, delay, progression);
    }

    SmoothGainValuesManager* manager = nullptr;
};

TEST_F(SmoothGainTest, ValueRisesMonotonicallyToTheExactTargetThenEnds) {
    Record r;
    // Speed 2 takes 0.5 s, or 30 frames. The 0.6 s run below adds 36 frames, enough to finish and
    // to expose any callback after the end.
    Request(r, 0.f, 1.f, 2.f);
    EXPECT_TRUE(r.values.empty()) << "the first step runs on the next frame";
    RunFrames(1);
    EXPECT_EQ(r.starts, 1);
    ASSERT_EQ(r.values.size(), 1u);
    EXPECT_GT(r.values[0], 0.f) << "the first value is already past the start";
    RunSeconds(0.6);
    ASSERT_FALSE(r.values.empty());
    for (size_t i = 1; i < r.values.size(); ++i) EXPECT_GE(r.values[i], r.values[i - 1]) << "at step " << i;
    // An exact comparison on purpose: the last value has to be the target itself and not a rounded
    // neighbour.
    EXPECT_EQ(r.values.back(), 1.f);
    EXPECT_EQ(r.ends, 1);
    EXPECT_FALSE(r.valueAfterEnd);
    EXPECT_EQ(r.starts, 1);
    EXPECT_FALSE(manager->smoothGainValuesList[0]->transitionRunning);
    EXPECT_EQ(manager->smoothGainValuesList[0]->transitionVal, 1.f);
}

TEST_F(SmoothGainTest, SpeedSetsTheDurationInSeconds) {
    struct Case { float speed; int framesAtLeast; int framesAtMost; };
    // At 60 frames a second the durations are 60 / 2 = 30, 60 / 1.5 = 40 and 60 / 0.15 = 400
    // frames; one frame either way allows for rounding in the summed progress.
    for (Case c : {Case{2.f, 29, 31}, Case{1.5f, 39, 41}, Case{0.15f, 399, 401}}) {
        Record r;
        Request(r, 0.f, 1.f, c.speed);
        int frames = 0;
        // The cap of 1000 frames ends the loop if a run never completes, and the upper bound below
        // then fails.
        while (r.ends == 0 && frames < 1000) {
            RunFrames(1);
            ++frames;
        }
        EXPECT_GE(frames, c.framesAtLeast) << "speed " << c.speed;
        EXPECT_LE(frames, c.framesAtMost) << "speed " << c.speed;
    }
}

// The second request arrives while the first member is busy, so the pool grows to two. Once both
// are idle, a third request has to reuse a member instead of adding one.
TEST_F(SmoothGainTest, SimultaneousRequestsGrowThePoolAndIdleMembersAreReused) {
    Record a, b, c;
    Request(a, 0.f, 1.f, 2.f);
    Request(b, 0.f, 1.f, 2.f);
    ASSERT_EQ(manager->smoothGainValuesList.size(), 2u);
    SmoothGainAValue* first = manager->smoothGainValuesList[0].get();
    EXPECT_NE(first, manager->smoothGainValuesList[1].get());
    EXPECT_EQ(first->gameObject().parentObject(), &manager->gameObject());
    EXPECT_EQ(first->transform().position(), (engine::Vector3{1.f, 2.f, 3.f}));
    RunSeconds(0.6);
    ASSERT_EQ(a.ends, 1);
    ASSERT_EQ(b.ends, 1);

    Request(c, 0.f, 1.f, 2.f);
    EXPECT_EQ(manager->smoothGainValuesList.size(), 2u);
    EXPECT_TRUE(first->transitionRunning) << "the first idle member takes the request";
    RunSeconds(0.6);
    EXPECT_EQ(c.ends, 1);
    EXPECT_EQ(a.ends, 1) << "the earlier callbacks were replaced";
}

TEST_F(SmoothGainTest, EmptyCallbacksStillRunToTheTarget) {
    manager->TransitionValueSetTo(2.f, 7.f, nullptr, nullptr, nullptr, 2.f, 0.f, 0.f);
    SmoothGainAValue* member = manager->smoothGainValuesList.at(0).get();
    RunSeconds(0.6);
    EXPECT_FALSE(member->transitionRunning);
    EXPECT_EQ(member->transitionVal, 7.f);
}

TEST_F(SmoothGainTest, StartingHalfwaySkipsTheStartCallback) {
    Record r;
    Request(r, 0.f, 1.f, 1.f, 0.f, 0.5f);
    RunFrames(1);
    EXPECT_EQ(r.starts, 0);
    ASSERT_EQ(r.values.size(), 1u);
    // The run begins at progress 0.5 and the first step adds 1 * 1/60 before the value is
    // computed, hence the argument of about 0.517.
    EXPECT_NEAR(r.values[0], SmoothGainAValue::SmoothStep(0.f, 1.f, 0.5f + 1.f / 60.f), 1e-5f);
    RunSeconds(0.6);
    EXPECT_EQ(r.ends, 1);
}

TEST_F(SmoothGainTest, DelayIsWaitedBeforeEveryStep) {
    Record r;
    Request(r, 0.f, 1.f, 30.f, 0.1f);  // two steps of 1/60 s * 30 = 0.5 each, 0.1 s = 6 frames apart
    RunFrames(5);
    EXPECT_TRUE(r.values.empty());
    RunFrames(1);
    EXPECT_EQ(r.values.size(), 1u);
    RunFrames(5);
    EXPECT_EQ(r.values.size(), 1u) << "the second step waits the delay again";
    EXPECT_EQ(r.ends, 0);
    // Step one falls on frame 6 and step two on frame 12, where 0.5 + 0.5 reaches 1 and the end
    // follows in the same frame.
    RunFrames(1);
    EXPECT_EQ(r.values.size(), 2u);
    EXPECT_EQ(r.ends, 1);
}

TEST_F(SmoothGainTest, ANewRequestOnABusyMemberReplacesItsChain) {
    Record first, second;
    Request(first, 0.f, 1.f, 2.f);
    SmoothGainAValue* member = manager->smoothGainValuesList[0].get();
    RunFrames(5);
    // Goes straight to the member, since the manager would give the request to another one while
    // this one is busy.
    member->TransitionValueSetTo(10.f, 20.f, nullptr, [&](float v) { second.values.push_back(v); }, nullptr, 2.f, 0.f,
                                 0.f);
    // Counted after the replacement, so any later growth would mean that the old chain is still
    // alive.
    const size_t firstCount = first.values.size();
    RunSeconds(0.6);
    EXPECT_EQ(first.values.size(), firstCount);
    EXPECT_EQ(first.ends, 0);
    ASSERT_FALSE(second.values.empty());
    EXPECT_GT(second.values.front(), 10.f);
    EXPECT_EQ(second.values.back(), 20.f);
}

TEST_F(SmoothGainTest, InstantValueStopsTheRunWithoutFreeingTheMember) {
    Record r;
    Request(r, 0.f, 1.f, 2.f);
    SmoothGainAValue* member = manager->smoothGainValuesList[0].get();
    RunFrames(3);
    r.values.clear();
    member->TransitionValueSetToInstant(0.25f);
    // The instant value goes out through the run callback of the interrupted request, within the
    // call itself.
    ASSERT_EQ(r.values, std::vector<float>{0.25f});
    RunSeconds(0.6);
    EXPECT_EQ(r.values.size(), 1u) << "the stopped chain reports nothing more";
    EXPECT_EQ(r.ends, 0);
    // The flag stays set although nothing runs any more. The manager picks members by that flag,
    // so the next request makes the pool grow to two.
    EXPECT_TRUE(member->transitionRunning);

    Record next;
    Request(next, 0.f, 1.f, 2.f);
    EXPECT_EQ(manager->smoothGainValuesList.size(), 2u) << "the stopped member is never handed out again";
}

TEST_F(SmoothGainTest, AnInstantValueFromInsideTheRunCallbackEndsTheChain) {
    manager->TransitionValueSetTo(0.f, 1.f, nullptr, nullptr, nullptr, 2.f, 0.f, 0.f);
    SmoothGainAValue* member = manager->smoothGainValuesList[0].get();
    int calls = 0;
    member->actionOnTransitioning.Add([&](float) {
        // The second step calls back into the member, which reports 0 through this same listener.
        // That nested call is number three, so the condition is false and the recursion stops
        // there.
        if (++calls == 2) member->TransitionValueSetToInstant(0.f);
    });
    RunSeconds(0.6);
    EXPECT_EQ(calls, 3) << "two steps and the instant value, then nothing";
    EXPECT_EQ(member->transitionVal, 0.f);
}

TEST_F(SmoothGainTest, AZeroSpeedNeverFinishes) {
    Record r;
    Request(r, 0.f, 1.f, 0.f);
    RunSeconds(1.0);
    EXPECT_EQ(r.ends, 0);
    // Progress grows by 0 each frame, yet a value is still reported in each of the 60 frames.
    EXPECT_EQ(r.values.size(), 60u);
    EXPECT_TRUE(manager->smoothGainValuesList[0]->transitionRunning);
}

TEST_F(SmoothGainTest, AManagerWithoutTemplateStillServesRequests) {
    // Clears the template before the first request, so the member has to be made without it; a
    // warning is logged and the run still completes.
    manager->smoothGainAValue = {};
    Record r;
    Request(r, 0.f, 1.f, 2.f);
    RunSeconds(0.6);
    EXPECT_EQ(r.ends, 1);
    EXPECT_FALSE(LinesOf(engine::LogType::Warning).empty());
}

TEST_F(SmoothGainTest, KeyTStartsALoggedTestTransitionFromZeroToFive) {
    auto& input = engine().Service<engine::InputSystem>();
    input.PressKey(engine::KeyCode::T);
    RunFrames(1);
    // Released after one frame so that the press counts once; the single pool member at the end
    // confirms one transition.
    input.ReleaseKey(engine::KeyCode::T);
    RunSeconds(1.1);
    const auto lines = LinesOf(engine::LogType::Info);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "Started");
    EXPECT_EQ(lines.back(), "Completed");
    EXPECT_EQ(lines[lines.size() - 2], "Running 5");
    // A result of 0 from rfind with start position 0 means that the line begins with this text.
    EXPECT_EQ(lines[1].rfind("Running ", 0), 0u);
    EXPECT_EQ(manager->smoothGainValuesList.size(), 1u);
}

TEST(GeneralDecimalText, WritesAtMostSevenSignificantDigits) {
    struct Case { float value; const char* text; };
    // Seven digits stay plain, as in 1234567; an eighth forces rounding and an exponent, so
    // 12345678 becomes 1.234568E+07. Negative zero loses its sign.
    for (Case c : {Case{5.f, "5"}, Case{2.5f, "2.5"}, Case{0.f, "0"}, Case{-0.f, "0"}, Case{1.f / 3.f, "0.3333333"},
                   Case{1234567.f, "1234567"}, Case{12345678.f, "1.234568E+07"}, Case{0.00001f, "1E-05"},
                   Case{-42.125f, "-42.125"}}) {
        EXPECT_EQ(GeneralDecimalText(c.value), c.text) << c.value;
    }
}

}  // namespace
