#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/tick_list.h"
#include "support/recording_test.h"

using namespace engine;
using testing_support::AddRecorder;
using testing_support::HookRecorder;
using Events = std::vector<std::string>;

namespace {

class FrameListsTest : public testing_support::RecordingTest {
protected:
    // List entries the frame loop passes over in one more frame.
    long long EntriesWalkedInAFrame() {
        const long long before = engine().frameLoopCounts().entriesWalked;
        RunFrames(1);
        return engine().frameLoopCounts().entriesWalked - before;
    }
};

// Has only a late tick: the other per-frame phases must not pay for it.
class LateOnly : public Component {
public:
    int lateTicks = 0;
    void OnLateTick() override { ++lateTicks; }
};

TEST_F(FrameListsTest, AFrameWalksOnlyWhatRunsHoweverManyObjectsAreSwitchedOff) {
    auto walkedWith = [&](int switchedOff, int neverOn) {
        std::vector<SceneObject*> off;
        LoadTestScene([&] {
            AddRecorder("running");
            for (int i = 0; i < switchedOff; ++i) off.push_back(&AddRecorder("off")->gameObject());
            for (int i = 0; i < neverOn; ++i) AddRecorder("never")->gameObject().SetActive(false);
        });
        RunFrames(1);  // everything active starts
        for (SceneObject* o : off) o->SetActive(false);
        RunFrames(1);
        return EntriesWalkedInAFrame();
    };
    const long long alone = walkedWith(0, 0);
    EXPECT_GT(alone, 0);
    EXPECT_EQ(walkedWith(500, 500), alone);
}

TEST_F(FrameListsTest, AComponentLeavesThePhasesItDoesNotOverride) {
    LateOnly* late = nullptr;
    LoadTestScene([&] { late = SceneObject::Create("late")->AddComponent<LateOnly>(); });
    RunFrames(2);
    // After the first frame it is met once a frame, in the late tick alone.
    EXPECT_EQ(EntriesWalkedInAFrame(), 1);
    EXPECT_EQ(late->lateTicks, 3);
    late->SetEnabled(false);
    late->SetEnabled(true);
    EXPECT_EQ(EntriesWalkedInAFrame(), 1);
    EXPECT_EQ(late->lateTicks, 4);
}

TEST_F(FrameListsTest, ChangesDuringATickTakeEffectInThatTickAsTheOrderSays) {
    HookRecorder *first = nullptr, *early = nullptr, *later = nullptr, *last = nullptr;
    LoadTestScene([&] {
        early = AddRecorder("early", nullptr, -5);
        first = AddRecorder("first", nullptr, -1);
        later = AddRecorder("later", nullptr, 3);
        last = AddRecorder("last", nullptr, 9);
    });
    RunFrames(1);
    early->SetEnabled(false);
    later->SetEnabled(false);
    TakeEvents();
    // From inside the tick: one switched back on ahead of the walk, one behind it, one removed.
    first->onTick = [&] {
        early->SetEnabled(true);
        later->SetEnabled(true);
        last->SetEnabled(false);
    };
    RunFrames(1);
    EXPECT_EQ(TakeEvents(), (Events{"first:tick", "early:enable", "later:enable", "last:disable", "later:tick",
                                    "early:late", "first:late", "later:late", "early:overlay", "first:overlay",
                                    "later:overlay"}));
}

TEST_F(FrameListsTest, StartHooksThatKeepMakingComponentsAreCutOffWithAWarning) {
    struct Breeder : Component {
        void OnStart() override { SceneObject::Create("next")->AddComponent<Breeder>(); }
    };
    LoadTestScene([] { SceneObject::Create("first")->AddComponent<Breeder>(); });
    RunFrames(1);
    EXPECT_TRUE(Logged("Start hooks kept creating components for 16 rounds; the rest start next frame"));
}

TEST_F(FrameListsTest, ObjectsBuiltIntoAKeptSlotStartAndTickWhereTheSlotWasKept) {
    SceneObject* holder = nullptr;
    CreationSlot roomy, tight;
    LoadTestScene([&] {
        AddRecorder("before");
        holder = SceneObject::Create("holder");
        roomy = engine().KeepCreationSlot(4);
        tight = engine().KeepCreationSlot(1);
        AddRecorder("after");
    });
    RunFrames(1);
    TakeEvents();
    // Hooks wait for each build to return: the recorders are named by then.
    engine().BuildUnder(*holder, roomy, [&] { AddRecorder("roomy", holder); });
    engine().BuildUnder(*holder, tight, [&] {
        AddRecorder("fits", holder);
        AddRecorder("overflows", holder);
    });
    EXPECT_EQ(TakeEvents(), (Events{"roomy:create", "roomy:enable", "fits:create", "fits:enable", "overflows:create",
                                    "overflows:enable"}));
    RunFrames(1);
    Events ticks;
    for (const std::string& e : TakeEvents())
        if (e.ends_with(":start") || e.ends_with(":tick")) ticks.push_back(e);
    // What did not fit its slot comes after everything made before it.
    EXPECT_EQ(ticks, (Events{"roomy:start", "fits:start", "overflows:start", "before:tick", "roomy:tick", "fits:tick",
                             "after:tick", "overflows:tick"}));
}

TEST(TickListTest, KeepsOrderThroughHolesRefillsAndCompaction) {
    TickList list;
    Component* fake[4] = {};
    for (auto& f : fake) f = reinterpret_cast<Component*>(&f);  // only compared, never called
    list.Insert(*fake[2], 0, 3);
    list.Insert(*fake[0], -1, 9);
    list.Insert(*fake[1], 0, 1);
    list.Remove(*fake[1], 0, 1);
    list.Remove(*fake[3], 0, 1);  // not the one there: left alone
    EXPECT_EQ(list.Snapshot(), (std::vector<Component*>{fake[0], fake[2]}));
    list.Insert(*fake[1], 0, 1);  // back into its own hole
    list.Compact();
    EXPECT_EQ(list.sizeWithHoles(), 3u);
    EXPECT_EQ(list.Snapshot(), (std::vector<Component*>{fake[0], fake[1], fake[2]}));
}

}  // namespace
