/*
 * Pins down which lifecycle hooks run, in what order and in which frame. Recorders write their tag
 * and the hook name into a shared journal; a test builds a scene, runs frames and takes the
 * journal, which empties it for the next check. A frame goes through starts, ticks, late ticks and
 * overlays, and then carries out the destroys requested during it. Whether something still exists
 * is asked of a handle, which turns false on destruction while a bare pointer does not.
 */
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/core/statics.h"
#include "support/recording_test.h"

using namespace engine;
using testing_support::AddRecorder;
using testing_support::HookRecorder;
using Events = std::vector<std::string>;

namespace {

class LifecycleTest : public testing_support::RecordingTest {};

TEST_F(LifecycleTest, SceneObjectsAreCreatedAndEnabledAtOnceThenStartedBeforeTheirFirstTick) {
    LoadTestScene([] {
        HookRecorder* a = AddRecorder("a");
        AddRecorder("b", &a->gameObject());
        // Nothing runs while the recipe is still building the tree.
        EXPECT_TRUE(HookRecorder::journal->empty());
    });
    // Create and enable run as a pair for one component before the next component gets its create.
    EXPECT_EQ(TakeEvents(), (Events{"a:create", "a:enable", "b:create", "b:enable"}));
    RunFrames(1);
    EXPECT_EQ(TakeEvents(), (Events{"a:start", "b:start", "a:tick", "b:tick", "a:late", "b:late", "a:overlay",
                                    "b:overlay"}));
    RunFrames(1);
    EXPECT_EQ(TakeEvents(), (Events{"a:tick", "b:tick", "a:late", "b:late", "a:overlay", "b:overlay"}));
}

TEST_F(LifecycleTest, InstantiatedInATickIsCreatedAtOnceAndStartsBeforeItsFirstTickNextFrame) {
    // The root's tag is set after AddComponent, yet its create event already carries it: the hooks
    // wait until the template's builder has returned.
    engine().resources().RegisterTemplate({"Spawned", [](SceneObject& root) {
                                               root.AddComponent<HookRecorder>()->tag = "root";
                                               AddRecorder("child", &root);
                                           }});
    HookRecorder* spawner = nullptr;
    LoadTestScene([&] { spawner = AddRecorder("spawner"); });
    RunFrames(1);
    TakeEvents();
    spawner->onTick = [spawner] {
        Instantiate(Engine::Current().resources().LoadTemplate("Spawned"));
        // Limits the spawning to one copy, as the spawner ticks again next frame. It comes last
        // because it replaces the very function that is running.
        spawner->onTick = nullptr;
    };
    RunFrames(1);
    // Not started yet, so no late tick in the frame that made it.
    EXPECT_EQ(TakeEvents(), (Events{"spawner:tick", "root:create", "root:enable", "child:create", "child:enable",
                                    "spawner:late", "spawner:overlay"}));
    RunFrames(1);
    // Starts run ahead of all ticks, so root and child start even before the older spawner ticks.
    EXPECT_EQ(TakeEvents(), (Events{"root:start", "child:start", "spawner:tick", "root:tick", "child:tick",
                                    "spawner:late", "root:late", "child:late", "spawner:overlay", "root:overlay",
                                    "child:overlay"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndDestroyImmediateAtOnce) {
    HookRecorder *a = nullptr, *b = nullptr, *killer = nullptr;
    LoadTestScene([&] {
        // Priority -1 makes the killer tick first, so the destroy is requested while a still has
        // its own tick ahead.
        killer = AddRecorder("killer", nullptr, -1);
        a = AddRecorder("a");
        b = AddRecorder("b");
    });
    RunFrames(1);
    TakeEvents();
    Handle<HookRecorder> ha = a, hb = b;
    bool aliveAfterDestroy = false;
    killer->onTick = [&] {
        Destroy(&a->gameObject());
        aliveAfterDestroy = static_cast<bool>(ha);
        killer->onTick = nullptr;
    };
    RunFrames(1);
    EXPECT_TRUE(aliveAfterDestroy);
    EXPECT_FALSE(ha);
    EXPECT_EQ(TakeEvents(), (Events{"killer:tick", "a:tick", "b:tick", "killer:late", "a:late", "b:late",
                                    "killer:overlay", "a:overlay", "b:overlay", "a:disable", "a:destroy"}));

    // No frame is run here: both hooks have run and the handle is empty by the time the call
    // returns.
    DestroyImmediate(&b->gameObject());
    EXPECT_FALSE(hb);
    EXPECT_EQ(TakeEvents(), (Events{"b:disable", "b:destroy"}));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    HookRecorder* a = nullptr;
    LoadTestScene([&] { a = AddRecorder("a"); });
    // Taken while the component is still valid; a must not be used once it is destroyed.
    SceneObject* object = &a->gameObject();
    Handle<SceneObject> ho = object;
    DestroyImmediate(a);
    EXPECT_EQ(TakeEvents(), (Events{"a:create", "a:enable", "a:disable", "a:destroy"}));
    EXPECT_TRUE(ho);
    EXPECT_EQ(object->GetComponent<HookRecorder>(), nullptr);
}

TEST_F(LifecycleTest, StartsAndTicksRunByPriorityThenCreationOrder) {
    LoadTestScene([] {
        // Lower numbers run first and ties keep creation order, so late, first, mid1, mid2 comes
        // out as first, mid1, mid2, late.
        const std::pair<const char*, int> recorders[] = {{"late", 5}, {"first", -100000}, {"mid1", 0}, {"mid2", 0}};
        for (auto [tag, priority] : recorders) AddRecorder(tag, nullptr, priority);
    });
    TakeEvents();
    RunFrames(1);
    Events expected = {"first:start", "mid1:start", "mid2:start", "late:start",
                       "first:tick",  "mid1:tick",  "mid2:tick",  "late:tick"};
    Events got = TakeEvents();
    // Cuts off the late and overlay events after the first eight. A journal that is too short
    // would be padded with empty strings and still fail to match.
    got.resize(expected.size());
    EXPECT_EQ(got, expected);
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivationAndAreCreatedOnce) {
    HookRecorder* a = nullptr;
    LoadTestScene([&] {
        a = AddRecorder("a");
        // Switched off while the recipe is still building, so not even the create hook has run
        // yet.
        a->gameObject().SetActive(false);
    });
    RunFrames(1);
    EXPECT_TRUE(events.empty());
    a->gameObject().SetActive(true);
    RunFrames(1);
    a->gameObject().SetActive(false);
    RunFrames(1);
    a->gameObject().SetActive(true);
    a->SetEnabled(false);
    // Create and start appear once although the object is activated twice; the second activation
    // gives enable alone.
    EXPECT_EQ(TakeEvents(), (Events{"a:create", "a:enable", "a:start", "a:tick", "a:late", "a:overlay",
                                    "a:disable", "a:enable", "a:disable"}));
}

TEST_F(LifecycleTest, PauseAndValidateReachTheirComponents) {
    HookRecorder *a = nullptr, *hidden = nullptr;
    LoadTestScene([&] {
        a = AddRecorder("a");
        hidden = AddRecorder("hidden", &a->gameObject());
        hidden->gameObject().SetActive(false);
    });
    TakeEvents();
    engine().SetPaused(true);
    engine().SetPaused(true);  // no change, no hook
    engine().SetPaused(false);
    Validate(&a->gameObject());
    // The inactive child gets validate but neither pause nor resume.
    EXPECT_EQ(TakeEvents(), (Events{"a:pause", "a:resume", "a:validate", "hidden:validate"}));
}

// A failing hook is logged and every other component still gets the same hook.
class FailingHookTest : public LifecycleTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FailingHookTest, IsCaughtLoggedAndDoesNotStopTheOthers) {
    const std::string hook = GetParam();
    HookRecorder *bad = nullptr, *good = nullptr;
    LoadTestScene([&] {
        bad = AddRecorder("bad");
        // Set inside the recipe, before any hook runs, so that even create can be made to fail.
        bad->throwIn = hook;
        good = AddRecorder("good");
    });
    // Two frames and a destroy take both objects through all eight hooks, so one body serves every
    // parameter.
    RunFrames(2);
    Destroy(&bad->gameObject());
    Destroy(&good->gameObject());
    RunFrames(1);
    EXPECT_NE(std::find(events.begin(), events.end(), "good:" + hook), events.end());
    const auto errors = LinesOf(LogType::Exception);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("bad failed in " + hook), std::string::npos) << errors.front();
}

// The names are also searched for in the journal and the log, so they must be spelled as the
// recorder writes them.
INSTANTIATE_TEST_SUITE_P(EveryHook, FailingHookTest,
                         ::testing::Values("create", "enable", "start", "tick", "late", "overlay", "disable",
                                           "destroy"));

}  // namespace

namespace {

// The singleton pattern of process-wide objects: a second copy destroys itself when created.
class OnlyOne : public HookRecorder {
public:
    static Handle<OnlyOne> instance;
    // Destroy is deferred, so a copy still gets enable, then disable and destroy, but it is gone
    // before it would start. The base call comes first so that a copy's create is recorded too.
    void OnCreate() override {
        HookRecorder::OnCreate();
        if (instance) Destroy(&gameObject());
        else instance = this;
    }
};
Handle<OnlyOne> OnlyOne::instance;
// The handle is static and outlives a single test, so it is registered to be cleared.
ENGINE_STATIC_RESET({ OnlyOne::instance = nullptr; });

TEST_F(LifecycleTest, ACopyDestroyedByItsCreationHookNeverStarts) {
    // Made inactive so the tag is set before any hook runs.
    auto addCopy = [](const char* tag) {
        SceneObject* o = SceneObject::Create(tag);
        o->SetActive(false);
        o->AddComponent<OnlyOne>()->tag = tag;
        o->SetActive(true);
    };
    // The recipe captures addCopy by reference and runs when the load is applied, so that frame
    // must come while this test's locals exist.
    engine().scenes().SetBuildList({{"Level", [&] { addCopy("copy"); }}});
    LoadTestScene([&] { addCopy("first"); });
    // Without this the first object would go away with its scene, and the copy would find no
    // instance and stay.
    SceneObject::Find("first")->KeepAlive();
    engine().scenes().LoadScene(0);  // applied at the end of the next frame
    RunFrames(1);
    TakeEvents();
    RunFrames(1);
    // The copy's whole short life lies in the events dropped above; from then on the first object
    // runs alone.
    EXPECT_EQ(TakeEvents(), (Events{"first:tick", "first:late", "first:overlay"}));

    addCopy("between frames");
    RunFrames(1);
    // A destroy requested between frames is carried out early in the next one, before any tick.
    EXPECT_EQ(TakeEvents(), (Events{"between frames:create", "between frames:enable", "between frames:disable",
                                    "between frames:destroy", "first:tick", "first:late", "first:overlay"}));
}

}  // namespace
