/*
 * Checks a central scheduler for periodic and delayed actions on a clock that moves a quarter
 * second per frame. Actions made by Note write their tag and frame into `journal`, so one
 * comparison covers whether, when and in what order they ran. Periodic actions are tied to an
 * Owner component, whose enabled state and lifetime decide whether they run. The tests also cover
 * refused arguments, throwing actions, and the difference between game time and real time.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "sdk/centralizer/centralizer.h"
#include "support/engine_fixture.h"

using namespace BrivelSDK;

namespace {

// Has no behaviour; it exists to be disabled or destroyed under a scheduled action.
struct Owner : engine::Component {};

// Frames of a quarter second; every action notes the frame it ran in.
class CentralizerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // A quarter is exact in binary floating point, so sums of frames hit delays such as 0.5 s
        // exactly and the expected frame numbers carry no rounding doubt.
        engine().time().UseScriptedDelta(0.25);
        LoadTestScene([this] { owner = engine::SceneObject::Create("Owner")->AddComponent<Owner>(); });
        // Taken after the scene has loaded, so that journal frames count from 0 at the start of
        // the test body.
        startFrame = engine::Time::frameCount();
    }
    Centralizer::Action Note(const std::string& tag) {
        // The frame is read when the action runs, not when Note is called.
        return [this, tag] { journal.push_back(tag + "@" + std::to_string(engine::Time::frameCount() - startFrame)); };
    }
    Owner* owner = nullptr;
    long long startFrame = 0;
    std::vector<std::string> journal;
};

TEST_F(CentralizerTest, FirstUseMakesOneKeptAliveManager) {
    Centralizer* made = Centralizer::Instance();
    Centralizer::Add_DelayedAct([] {}, 1.f, false);
    // Removing a key that was not handed out must neither fail nor create a second manager.
    Centralizer::Remove_Update(3);
    EXPECT_EQ(Centralizer::Instance(), made);
    EXPECT_EQ(made->gameObject().name, "Centralization Manager");
    // Living in the keep-alive scene lets the manager outlast the loading of other scenes.
    EXPECT_EQ(made->gameObject().scene(), &engine().scenes().keepAliveScene());
}

TEST_F(CentralizerTest, PeriodicActionsRunAtOnceOrAfterTheirInitialGapThenEveryGap) {
    const int now = Centralizer::Add_Update(owner, Note("now"), 1.f, 0.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"now@0"})) << "an initial gap of 0 runs during the call";
    const int later = Centralizer::Add_Update(owner, Note("later"), 1.f, 0.5f);
    EXPECT_EQ(now, 0);
    EXPECT_EQ(later, 1);
    // Six frames are 1.5 s. "now" ran at 0 s and repeats after 1 s, at frame 4; "later" waits 0.5
    // s to frame 2, then 1 s more to frame 6.
    RunFrames(6);
    EXPECT_EQ(journal, (std::vector<std::string>{"now@0", "later@2", "now@4", "later@6"}));
    // True means that an entry was removed; a second removal and an unknown key both give false.
    EXPECT_TRUE(Centralizer::Remove_Update(now));
    EXPECT_FALSE(Centralizer::Remove_Update(now));
    EXPECT_FALSE(Centralizer::Remove_Update(77));
    EXPECT_EQ(Centralizer::Add_Update(owner, [] {}, 1.f, 1.f), 2) << "keys are never reused";
}

TEST_F(CentralizerTest, APeriodicActionPausesWithItsOwnerAndEndsWithItOrWhenItThrows) {
    Centralizer::Add_Update(owner, Note("a"), 0.25f, 0.25f);
    int throws = 0;
    // Throws on its first tick at frame 1 and is dropped, so the second frame must not raise the
    // count.
    Centralizer::Add_Update(owner, [&] { ++throws; throw std::runtime_error("broken tick"); }, 0.25f, 0.25f);
    RunFrames(2);
    EXPECT_EQ(throws, 1);
    EXPECT_TRUE(Logged("broken tick"));
    owner->SetEnabled(false);
    RunFrames(2);
    EXPECT_EQ(journal.size(), 2u) << "a disabled owner pauses the action";
    // No missed ticks are made up: after two disabled frames, one enabled frame adds a single
    // entry.
    owner->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_EQ(Centralizer::Instance()->updateableActions().size(), 1u);
    // The entry of a destroyed owner is gone after the next frame, which is why one frame runs
    // before the check.
    engine::DestroyImmediate(&owner->gameObject());
    RunFrames(1);
    EXPECT_TRUE(Centralizer::Instance()->updateableActions().empty());
}

// With no initial gap the action runs inside Add_Update, where a throw used to escape to the caller.
TEST_F(CentralizerTest, AnActionThatThrowsOnItsFirstRunInsideTheCallIsContainedAndRunsNoMore) {
    int throws = 0;
    // Neither a valid key nor the -1 of a refusal, so the check below proves that the call
    // returned a key.
    int key = -2;
    EXPECT_NO_THROW(key = Centralizer::Add_Update(
                        owner, [&] { ++throws; throw std::runtime_error("broken at once"); }, 0.25f, 0.f));
    EXPECT_EQ(throws, 1);
    EXPECT_TRUE(Logged("broken at once"));
    EXPECT_GE(key, 0) << "a key as for any other action";
    EXPECT_EQ(Centralizer::Add_Update(owner, Note("next"), 0.25f, 0.f), key + 1) << "keys are never reused";
    RunSeconds(1.0);
    EXPECT_EQ(throws, 1);
    // Only "next" is left; the throwing action went at its first run, so removing its key returns
    // false.
    EXPECT_EQ(Centralizer::Instance()->updateableActions().size(), 1u);
    EXPECT_FALSE(Centralizer::Remove_Update(key));
}

TEST_F(CentralizerTest, RefusesMissingOwnersAndActions) {
    EXPECT_EQ(Centralizer::Add_Update(nullptr, [] {}, 1.f, 0.f), -1);
    EXPECT_TRUE(Logged("Tried to add null mono behaviour on unified update manager!"));
    EXPECT_EQ(Centralizer::Add_Update(owner, nullptr, 1.f, 0.f), -1);
    EXPECT_TRUE(Logged("Tried to add null action on unified update manager!"));
    Centralizer::Add_DelayedAct(nullptr, 0.f, false);
    Centralizer::Add_DelayedMonoAct(owner, nullptr, 0.f, true);
    // Two errors come from the refused periodic actions and two from the delayed ones, whose calls
    // return no key to check.
    EXPECT_EQ(LinesOf(engine::LogType::Error).size(), 4u);
    EXPECT_EQ(Centralizer::Instance()->pendingDelayedActions(), 0u);
}

TEST_F(CentralizerTest, DelayedActionsRunAtTheFirstTickAtOrAfterTheirTimeInOrderOfAdding) {
    Centralizer::Add_DelayedAct(Note("zero"), 0.f, false);
    Centralizer::Add_DelayedAct(Note("half-b"), 0.5f, false);
    Centralizer::Add_DelayedAct(Note("half-c"), 0.5f, true);
    // Runs at frame 1 and adds a zero delay during that tick. The new action waits for the next
    // tick, frame 2, and comes after the two older ones due there.
    Centralizer::Add_DelayedAct([this] { Centralizer::Add_DelayedAct(Note("chained"), 0.f, false); }, 0.25f, false);
    EXPECT_TRUE(journal.empty()) << "nothing runs during the call";
    RunFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"zero@1", "half-b@2", "half-c@2", "chained@2"}));
}

TEST_F(CentralizerTest, AtTimeScaleZeroOnlyRealTimeActionsFallDue) {
    Centralizer::Add_DelayedAct(Note("game"), 0.25f, false);
    Centralizer::Add_DelayedAct(Note("real"), 0.25f, true);
    Centralizer::Add_Update(owner, Note("periodic"), 0.25f, 0.25f);
    engine::Time::SetTimeScale(0.f);
    // Real time still moves a quarter second per frame here, so "real" falls due at frame 1 while
    // the two game-time actions stand still.
    RunFrames(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"real@1"}));
    engine::Time::SetTimeScale(1.f);
    // One frame of game time completes both 0.25 s waits, which brings the journal from one entry
    // to three.
    RunFrames(1);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(CentralizerTest, AFailingOrOwnerlessDelayedActionIsDroppedAndTheRestRun) {
    // Due at frame 2, but its owner is destroyed after frame 1, so "owned" must not appear in the
    // journal.
    Centralizer::Add_DelayedMonoAct(owner, Note("owned"), 0.5f, false);
    Centralizer::Add_DelayedAct([] { throw std::runtime_error("late failure"); }, 0.f, false);
    // Due in the same tick as the throwing action and added after it, so it shows that the tick
    // goes on past a failure.
    Centralizer::Add_DelayedAct(Note("after"), 0.f, false);
    RunFrames(1);
    EXPECT_TRUE(Logged("late failure"));
    engine::DestroyImmediate(&owner->gameObject());
    RunFrames(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"after@1"}));
    EXPECT_EQ(Centralizer::Instance()->pendingDelayedActions(), 0u);
}

}  // namespace
