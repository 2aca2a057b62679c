/*
 * Checks how a level result reaches its listeners and the state machine. SetLevelResultToSuccess
 * and SetLevelResultToFail inform listeners at once and schedule levelResult and levelEnd, while
 * SetLevelResultTo informs listeners without scheduling anything. The analytics call is chosen on
 * entering levelResult, from the result held at that moment. The tests start in gamePlay and
 * compare the journal and entry times with the moment of the call.
 */
#include <gtest/gtest.h>

#include "flow_test_scene.h"

using namespace flow_test;
using Result = LevelResultEvaluationSystem::LevelResultType;

namespace {

// Starts each test in gamePlay, with the result listeners journaled.
class LevelResultTest : public FlowTest {
protected:
    void SetUp() override {
        BuildFlowScene();
        result->actionLevelSuccess.Add([this] { journal.push_back("success"); });
        result->actionLevelFail.Add([this] { journal.push_back("fail"); });
        RunFrames(1);
        control->ChangeGameStateTo(control->gameStart.get());
        RunFrames(1);
        journal.clear();
        // Cleared with the journal so that index 0 is the first entry after the call under test.
        entryTimes.clear();
    }
    // Uses at(), so a missing entry throws instead of reading past the end.
    float EntryDelay(size_t entry, float since) const { return entryTimes.at(entry) - since; }
};

TEST_F(LevelResultTest, ResultIsSuccessBeforeAnyResultIsSet) {
    EXPECT_EQ(LevelResultEvaluationSystem::instance.get(), result);
    EXPECT_EQ(result->levelResultCurrent, Result::Success);
}

struct ResultCase {
    const char* name;
    bool success;
    const char* listener;
    const char* analytics;
    // Both delays count from the result call, not from each other.
    float toLevelResult;
    float toLevelEnd;
};

class ResultDelaysTest : public LevelResultTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultDelaysTest, ListenersHearAtOnceAndStatesFollowAfterTheirDelays) {
    const ResultCase c = GetParam();
    const long long callFrame = engine::Time::frameCount();
    const float callTime = engine::Time::time();
    if (c.success) result->SetLevelResultToSuccess();
    else result->SetLevelResultToFail();

    EXPECT_EQ(journal, (std::vector<std::string>{c.listener}));
    EXPECT_EQ(result->levelResultCurrent, c.success ? Result::Success : Result::Fail);
    // The extra 0.1 s leaves room for levelEnd to land a frame late.
    RunSeconds(c.toLevelEnd + 0.1);

    EXPECT_EQ(journal, (std::vector<std::string>{c.listener, "enter 5", "list 5", c.analytics, "enter 6", "list 6"}));
    ASSERT_EQ(entryTimes.size(), 2u);
    const float frame = 1.f / 60.f;
    // A delayed entry waits for a frame, so it may miss its exact time by up to 1/60 s; the small
    // addition absorbs float rounding.
    EXPECT_NEAR(EntryDelay(0, callTime), c.toLevelResult, frame + 1e-4f);
    EXPECT_GT(entryTimes[0], callTime) << "levelResult must follow on a later frame";
    EXPECT_NEAR(EntryDelay(1, callTime), c.toLevelEnd, frame + 1e-4f);
    EXPECT_NEAR(entryTimes[1] - entryTimes[0], 1.5f, frame + 1e-4f);
    EXPECT_GT(engine::Time::frameCount(), callFrame);
}

// Success enters levelResult after 0 s and levelEnd after 1.5 s; failure takes 1 s and 2.5 s. Both
// leave 1.5 s between the two states.
INSTANTIATE_TEST_SUITE_P(Results, ResultDelaysTest,
                         ::testing::Values(ResultCase{"Success", true, "success", "completed", 0.f, 1.5f},
                                           ResultCase{"Fail", false, "fail", "failed", 1.f, 2.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelResultTest, SuccessEntersLevelResultOnTheNextFrameNotWithinTheCall) {
    result->SetLevelResultToSuccess();
    EXPECT_EQ(CurrentIndex(), kGamePlay);
    RunFrames(1);
    EXPECT_EQ(CurrentIndex(), kLevelResult);
}

TEST_F(LevelResultTest, SetLevelResultToInformsListenersWithoutMovingTheMachine) {
    result->SetLevelResultTo(Result::Fail);
    EXPECT_EQ(result->levelResultCurrent, Result::Fail);
    result->SetLevelResultTo(Result::Success);
    EXPECT_EQ(result->levelResultCurrent, Result::Success);
    // Three seconds exceed the longest delay of 2.5 s, so a scheduled change would have shown up
    // by now.
    RunSeconds(3.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"fail", "success"}));
    EXPECT_EQ(CurrentIndex(), kGamePlay);
}

TEST_F(LevelResultTest, AnalyticsFollowTheLatestResultWhenLevelResultIsEntered) {
    result->SetLevelResultToFail();
    // The failure has already scheduled both states and they still arrive, but the result is
    // Success when levelResult is entered after 1 s, so "completed" is sent instead of "failed".
    result->SetLevelResultTo(Result::Success);  // a later result overrides before levelResult
    RunSeconds(3.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"fail", "success", "enter 5", "list 5", "completed", "enter 6",
                                                 "list 6"}));
}

TEST_F(LevelResultTest, ResultWithoutAStateMachineIsReported) {
    // Removes the state machine at once. The control pointer must not be used afterwards, so the
    // test checks the journal and the log: listeners still hear the result, and the missing
    // machine is logged as an error.
    engine::DestroyImmediate(&control->gameObject());
    result->SetLevelResultToSuccess();
    EXPECT_EQ(journal, (std::vector<std::string>{"success"}));
    EXPECT_FALSE(LinesOf(engine::LogType::Error).empty());
}

}  // namespace
