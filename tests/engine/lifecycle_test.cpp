#include <gtest/gtest.h>

#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
std::vector<std::string>* journal = nullptr;

class Recorder : public Component {
public:
    std::string tag;
    int priority = 0;
    int TickPriority() const override { return priority; }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnTick() override { Note("tick"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void Note(const char* what) { if (journal) journal->push_back(tag + ":" + what); }
};

class LifecycleTest : public EngineTest {
protected:
    LifecycleTest() { journal = &events; }
    ~LifecycleTest() override { journal = nullptr; }
    std::vector<std::string> events;
};

TEST_F(LifecycleTest, SceneObjectsAreCreatedEnabledThenStartedBeforeTheirFirstTick) {
    LoadTestScene([] {
        auto* a = SceneObject::Create("a")->AddComponent<Recorder>();
        a->tag = "a";
    });
    EXPECT_EQ(events, (std::vector<std::string>{"a:create", "a:enable"}));
    RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"a:create", "a:enable", "a:start", "a:tick"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    Recorder* r = nullptr;
    LoadTestScene([&] {
        r = SceneObject::Create("a")->AddComponent<Recorder>();
        r->tag = "a";
    });
    Handle<Recorder> h = r;
    RunFrames(1);
    events.clear();
    Destroy(&r->gameObject());
    EXPECT_TRUE(h);
    RunFrames(1);
    EXPECT_FALSE(h);
    EXPECT_EQ(events, (std::vector<std::string>{"a:tick", "a:disable", "a:destroy"}));
}

TEST_F(LifecycleTest, TicksRunByPriorityThenCreationOrder) {
    LoadTestScene([] {
        const std::pair<const char*, int> spec[] = {{"late", 5}, {"first", -100}, {"mid1", 0}, {"mid2", 0}};
        for (auto [tag, prio] : spec) {
            auto* r = SceneObject::Create(tag)->AddComponent<Recorder>();
            r->tag = tag;
            r->priority = prio;
        }
    });
    RunFrames(1);
    events.clear();
    RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"first:tick", "mid1:tick", "mid2:tick", "late:tick"}));
}

class Waiter : public Component {
public:
    std::vector<long long> resumedAt;
    SteppedRoutine WaitZeroThenRecord() {
        co_await WaitForSeconds{0.f};
        resumedAt.push_back(Time::frameCount());
    }
    SteppedRoutine Scaled(float s) {
        co_await WaitForSeconds{s};
        resumedAt.push_back(Time::frameCount());
    }
    SteppedRoutine Real(float s) {
        co_await WaitForSecondsRealtime{s};
        resumedAt.push_back(-Time::frameCount());
    }
};

TEST_F(LifecycleTest, ZeroWaitResumesOnALaterFrame) {
    Waiter* w = nullptr;
    LoadTestScene([&] { w = SceneObject::Create("w")->AddComponent<Waiter>(); });
    RunFrames(1);
    const long long startFrame = Time::frameCount();
    w->StartRoutine(w->WaitZeroThenRecord());
    EXPECT_TRUE(w->resumedAt.empty());
    RunFrames(1);
    ASSERT_EQ(w->resumedAt.size(), 1u);
    EXPECT_GT(w->resumedAt[0], startFrame);
}

TEST_F(LifecycleTest, ScaledWaitsStopAtTimeScaleZeroWhileRealWaitsGoOn) {
    Waiter* w = nullptr;
    LoadTestScene([&] { w = SceneObject::Create("w")->AddComponent<Waiter>(); });
    Time::SetTimeScale(0.f);
    w->StartRoutine(w->Scaled(0.1f));
    w->StartRoutine(w->Real(0.1f));
    RunSeconds(1.0);
    ASSERT_EQ(w->resumedAt.size(), 1u);
    EXPECT_LT(w->resumedAt[0], 0);
    Time::SetTimeScale(1.f);
    RunSeconds(0.2);
    EXPECT_EQ(w->resumedAt.size(), 2u);
}

TEST_F(LifecycleTest, RoutinesStopWithTheirObject) {
    Waiter* w = nullptr;
    LoadTestScene([&] { w = SceneObject::Create("w")->AddComponent<Waiter>(); });
    w->StartRoutine(w->Scaled(0.5f));
    EXPECT_EQ(engine().routines().ActiveCount(), 1);
    DestroyImmediate(&w->gameObject());
    EXPECT_EQ(engine().routines().ActiveCount(), 0);
    RunSeconds(1.0);
}

}  // namespace
