/*
 * Checks that a new Engine clears process-wide state left by an earlier one, and that Boot runs
 * its registered hooks in phases around the first scene. The first test creates its engines
 * itself, because it needs two lifetimes in one process. The second uses the recording fixture, so
 * hook names and component events land in one list.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/startup_hooks.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/prefs/preference_store.h"
#include "support/recording_test.h"

using namespace engine;
using testing_support::AddRecorder;
using testing_support::HookRecorder;
using Events = std::vector<std::string>;

namespace {

// A process-wide singleton field, as game classes have them.
struct Singleton : Component {
    static Handle<Singleton> instance;
    static int counter;
};
Handle<Singleton> Singleton::instance;
int Singleton::counter = 0;
// The block runs when an Engine is constructed, as the first test shows. A static field left out
// of it would carry its value into the next engine.
ENGINE_STATIC_RESET({
    Singleton::instance = nullptr;
    Singleton::counter = 0;
});

TEST(StaticsTest, EveryNewEngineStartsFromFreshStatics) {
    {
        Engine first;
        first.scenes().LoadSceneNow("S", [] { Singleton::instance = SceneObject::Create("s")->AddComponent<Singleton>(); });
        Singleton::counter = 5;
        PreferenceStore::SetInt("k", 1);
        Time::SetTimeScale(0.5f);
        ASSERT_TRUE(Singleton::instance);
    }
    EXPECT_FALSE(Singleton::instance) << "the engine is gone, so is its object";
    // Changed while no engine exists, so the 0 below can only come from constructing the second
    // engine, not from destroying the first.
    Singleton::counter = 7;
    Engine second;
    EXPECT_EQ(Singleton::counter, 0);
    EXPECT_FALSE(PreferenceStore::HasKey("k"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(Time::frameCount(), 0);
}

class StartupTest : public testing_support::RecordingTest {
protected:
    void Hook(StartupPhase phase, const std::string& name) {
        engine().startupHooks().Register(phase, name, [this, name] {
            // The scene is looked up when the hook runs, not when it is registered, so the suffix
            // tells on which side of the first load it ran.
            events.push_back(name + (engine().scenes().GetActiveScene() ? " (scene)" : ""));
        });
    }
};

TEST_F(StartupTest, BootRunsThePhasesAroundTheFirstSceneInRegistrationOrder) {
    engine().scenes().SetBuildList({{"Splash", [] { AddRecorder("splash"); }}, {"Other", [] { AddRecorder("other"); }}});
    // Registered out of phase order on purpose: the phase decides first, and registration order
    // counts only within a phase.
    Hook(StartupPhase::AfterFirstScene, "after scene 1");
    Hook(StartupPhase::BeforeFirstScene, "before scene 1");
    Hook(StartupPhase::AfterCodeLoad, "code loaded");
    engine().startupHooks().Register(StartupPhase::BeforeFirstScene, "broken",
                                     [] { throw std::runtime_error("hook broke"); });
    Hook(StartupPhase::BeforeFirstScene, "before scene 2");
    Hook(StartupPhase::AfterFirstScene, "after scene 2");
    engine().Boot();
    // Only build entry 0 is loaded. The throwing hook leaves no event here, but ran() below still
    // lists it between its neighbours, and "before scene 2" runs in spite of it.
    EXPECT_EQ(events, (Events{"code loaded", "before scene 1", "before scene 2", "splash:create", "splash:enable",
                              "after scene 1 (scene)", "after scene 2 (scene)"}));
    EXPECT_EQ(engine().startupHooks().ran(), (Events{"code loaded", "before scene 1", "broken", "before scene 2",
                                                     "after scene 1", "after scene 2"}));
    ASSERT_EQ(LinesOf(LogType::Exception).size(), 1u);
    EXPECT_NE(LinesOf(LogType::Exception)[0].find("start-up hook broken: hook broke"), std::string::npos);
}

}  // namespace
