/*
 * Drives scene transitions one frame at a time and checks their progress reports, completion
 * callbacks, timing and logged errors. The fixture loads the first scene and only then starts
 * recording, so a test sees just the loads it asked for. A test starts a transition, runs frames
 * until the controller is idle, and then reads the recorded names, modes and times. The later
 * tests start the same kind of transition through a scene reference or a scene variable.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/scenes/scene_reference.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/scenes/scene_variable.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"

using namespace com::velmor::core;
using engine::LoadSceneMode;
using engine::LogType;

namespace {

// A build list of three small scenes; the fixture records every scene that finishes loading.
class SceneTransitionTest : public testing_support::EngineTest {
protected:
    // The order matters: the build list must be in place before scene 0, Menu, is loaded from it,
    // and the recorder is attached last so that Menu does not turn up in loaded.
    void SetUp() override {
        std::vector<engine::SceneRecipe> recipes;
        for (const char* name : {"Menu", "Level", "Shop"})
            recipes.push_back({name, [name] { engine::SceneObject::Create(std::string(name) + "Root"); }});
        engine().scenes().SetBuildList(std::move(recipes));
        engine().scenes().LoadSceneNow(0);
        engine().scenes().sceneLoaded.Add([this](engine::SceneInfo info, LoadSceneMode mode) {
            loaded.push_back(info.name);
            loadedModes.push_back(mode);
            activatedAt = engine::Time::realtimeSinceStartup();
        });
    }

    // Frames until the running transition ends; fails the test when it never does.
    void RunUntilIdle(int maxFrames = 2000) {
        // Idle is checked before a frame is run, so a transition that has already ended costs no
        // frames.
        for (int i = 0; i < maxFrames && SceneTransitionController::IsSceneLoadOperationRunning(); ++i) RunFrames(1);
        // A fatal assertion in a helper returns from the helper only; the calling test carries on
        // after it.
        ASSERT_FALSE(SceneTransitionController::IsSceneLoadOperationRunning()) << "the transition never ended";
    }

    std::string ActiveScene() { return engine().scenes().GetActiveScene()->name; }

    std::vector<std::string> loaded;
    std::vector<LoadSceneMode> loadedModes;
    // Negative until a scene loads after SetUp; a later load overwrites it.
    float activatedAt = -1.f;
};

TEST_F(SceneTransitionTest, ProgressRisesToExactlyOneBeforeActivationAtEverySpeed) {
    for (float speed : {1.f, 0.5f, 0.05f, 3.f}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        loaded.clear();
        std::vector<float> progress;
        size_t progressBeforeActivation = 0;
        bool completed = false;
        // Keeps the target different from the active scene. Starting from Menu, the four passes
        // load Level, Shop, Level, Shop.
        const std::string target = ActiveScene() == "Level" ? "Shop" : "Level";
        // Notes how many reports had arrived when the scene was let in. If that number still
        // equals the total at the end, none came afterwards.
        engine().scenes().sceneLoaded.Add([&](engine::SceneInfo, LoadSceneMode) {
            if (progressBeforeActivation == 0) progressBeforeActivation = progress.size();
        }, nullptr, &progress);
        SceneTransitionController::LoadScene(
            target, [&](float v) { progress.push_back(v); },
            [&] {
                EXPECT_EQ(ActiveScene(), target);
                completed = true;
            },
            speed, 0.f);
        // The flag is up as soon as LoadScene returns, before any frame has run.
        EXPECT_TRUE(SceneTransitionController::IsSceneLoadOperationRunning());
        RunUntilIdle();
        // The handler refers to locals of this loop pass, so it has to go before they do. The null
        // target and the address of progress are the pair it was added with.
        engine().scenes().sceneLoaded.Remove(nullptr, &progress);

        EXPECT_TRUE(completed);
        EXPECT_EQ(loaded, std::vector<std::string>{target});
        // Stops on fewer than two reports, which also keeps front and back below from reading an
        // empty vector.
        ASSERT_GE(progress.size(), 2u);
        for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]) << "at report " << i;
        EXPECT_EQ(progress.back(), 1.f);
        EXPECT_GE(progress.front(), 0.f);
        // Every report, the final 1 included, comes before the new scene is let in.
        EXPECT_EQ(progressBeforeActivation, progress.size());
    }
}

TEST_F(SceneTransitionTest, SecondRequestIsRefusedUntilTheFirstHasCompleted) {
    int firstDone = 0, secondDone = 0;
    SceneTransitionController::LoadScene("Level", nullptr, [&] { ++firstDone; }, 1.f, 0.f);
    RunFrames(2);
    // Two frames in, the first transition is still running, so this request is dropped rather than
    // queued: Shop is not loaded later and its callback does not run.
    SceneTransitionController::LoadScene("Shop", nullptr, [&] { ++secondDone; }, 1.f, 0.f);
    EXPECT_TRUE(Logged("Scene transition already running. Failed to take the request on new loaded scene : Shop"));
    RunUntilIdle();
    EXPECT_EQ(loaded, std::vector<std::string>{"Level"});
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(secondDone, 0);

    SceneTransitionController::LoadScene("Shop", nullptr, [&] { ++secondDone; }, 1.f, 0.f);
    RunUntilIdle();
    EXPECT_EQ(loaded, (std::vector<std::string>{"Level", "Shop"}));
    EXPECT_EQ(secondDone, 1);
    // The one error is the refusal of the first Shop request; the accepted one adds none.
    EXPECT_EQ(LinesOf(LogType::Error).size(), 1u);
}

TEST_F(SceneTransitionTest, WithoutCallbacksTheSceneStillLoadsAndTheFlagClears) {
    SceneTransitionController::LoadScene("Shop", nullptr, nullptr, 0.3f, 0.f);
    RunUntilIdle();
    EXPECT_EQ(ActiveScene(), "Shop");
    EXPECT_TRUE(LinesOf(LogType::Error).empty());
}

TEST_F(SceneTransitionTest, CompletionWaitsTheGivenDelayAfterActivation) {
    float completedAt = -1.f;
    SceneTransitionController::LoadScene(
        "Level", nullptr, [&] { completedAt = engine::Time::realtimeSinceStartup(); }, 1.f, 0.1f);
    RunUntilIdle();
    // Without a load the time would still be -1 and the difference below would mean nothing.
    ASSERT_GE(activatedAt, 0.f);
    // The activation pause (33 ms) plus the delay, each rounded up to whole frames.
    const float waited = completedAt - activatedAt;
    // The lower bound is 0.133 s. The upper one adds a frame of 1/60 s for each of the two waits,
    // giving about 0.166 s, and 1e-4 absorbs float rounding.
    EXPECT_GE(waited, 0.033f + 0.1f - 1e-4f);
    EXPECT_LT(waited, 0.033f + 0.1f + 2.f / 60.f + 1e-4f);
}

TEST_F(SceneTransitionTest, FailureClearsTheFlagWithAnErrorSoLaterLoadsAreAccepted) {
    struct Case {
        const char* what;
        std::string scene;
        OnUpdatingProgressionCallback progress;
        OnSceneLoadedCallback done;
    };
    // The cases fail at different stages: on the scene name, on a progress report, and on
    // completion. They run one after another without a reset, so a flag left standing by one would
    // get the next request refused.
    const std::vector<Case> cases = {
        {"unknown scene", "Nowhere", nullptr, nullptr},
        {"progress callback throws", "Level", [](float) { throw std::runtime_error("bar broke"); }, nullptr},
        {"completion callback throws", "Shop", nullptr, [] { throw std::runtime_error("done broke"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logLines.clear();
        SceneTransitionController::LoadScene(c.scene, c.progress, c.done, 1.f, 0.f);
        RunUntilIdle();
        const auto errors = LinesOf(LogType::Error);
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.back().find("Scene transition to scene : " + c.scene + " failed"), std::string::npos)
            << errors.back();
    }
    bool completed = false;
    SceneTransitionController::LoadScene("Menu", nullptr, [&] { completed = true; }, 1.f, 0.f);
    RunUntilIdle();
    EXPECT_TRUE(completed);
    EXPECT_EQ(ActiveScene(), "Menu");
}

TEST_F(SceneTransitionTest, SpeedOfZeroOrLessWarnsAndStillFinishes) {
    // NaN belongs here because ordered comparisons with it are false, so a plain test for zero or
    // less would let it through.
    for (float speed : {0.f, -2.f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        logLines.clear();
        float last = -1.f;
        bool completed = false;
        SceneTransitionController::LoadScene("Level", [&](float v) { last = v; }, [&] { completed = true; }, speed, 0.f);
        RunUntilIdle();
        EXPECT_TRUE(completed);
        EXPECT_EQ(last, 1.f);
        // One warning for the whole transition, not one per frame; the log is cleared at the start
        // of each pass.
        ASSERT_EQ(LinesOf(LogType::Warning).size(), 1u);
        EXPECT_NE(LinesOf(LogType::Warning)[0].find("Loading bar speed"), std::string::npos);
    }
}

// Scene references resolve through a shared variable or their own constant.
class SceneReferenceTest : public SceneTransitionTest {
protected:
    std::shared_ptr<SceneVariable> ShopAdditiveVariable() {
        auto variable = std::make_shared<SceneVariable>();
        variable->sceneName = "Shop";
        variable->loadSceneMode = LoadSceneMode::Additive;
        variable->animationSpeedForLoadingBar = FloatReference(1.f);
        return variable;
    }
};

TEST_F(SceneReferenceTest, VariableSceneLoadsInTheVariablesModeAndSpeed) {
    auto variable = ShopAdditiveVariable();
    SceneReference reference;
    reference.sceneName = "Level";
    reference.UseConstant = false;
    // The reference is given a bare pointer, so the local shared_ptr has to hold the variable
    // until the load has ended.
    reference.Variable = variable.get();
    EXPECT_EQ(reference.SceneName(), "Shop");

    std::vector<float> progress;
    // The caller's speed of 0.01 would take hundreds of reports; the variable's 1 takes a few.
    reference.LoadScene([&](float v) { progress.push_back(v); }, nullptr, 0.01f, 0.f);
    RunUntilIdle();
    EXPECT_EQ(loaded, std::vector<std::string>{"Shop"});
    EXPECT_EQ(loadedModes, std::vector<LoadSceneMode>{LoadSceneMode::Additive});
    // Additive mode leaves Menu in place, so Menu and Shop make two loaded scenes.
    EXPECT_EQ(engine().scenes().loadedScenes().size(), 2u);
    EXPECT_LT(progress.size(), 10u);
}

TEST_F(SceneReferenceTest, ConstantOrUnassignedVariableLoadsTheConstantNameReplacingScenes) {
    struct Case {
        bool useConstant;
        bool warns;
    };
    // With UseConstant off and no Variable set, the name falls back to the constant just as in the
    // first case; the difference is the warning.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.useConstant ? "constant" : "unassigned variable");
        logLines.clear();
        loaded.clear();
        loadedModes.clear();
        SceneReference reference;
        reference.sceneName = "Level";
        reference.UseConstant = c.useConstant;
        EXPECT_EQ(reference.SceneName(), "Level");
        reference.LoadScene(nullptr, nullptr, 1.f, 0.f);
        RunUntilIdle();
        EXPECT_EQ(loaded, std::vector<std::string>{"Level"});
        EXPECT_EQ(loadedModes, std::vector<LoadSceneMode>{LoadSceneMode::Single});
        EXPECT_EQ(Logged(kVariableNotAssignedWarning), c.warns);
    }
}

TEST_F(SceneReferenceTest, SceneVariableLoadsWithItsOwnSettings) {
    auto variable = ShopAdditiveVariable();
    bool completed = false;
    // The call names neither a scene nor a mode, so Shop and Additive can come only from the
    // variable.
    variable->LoadScene(nullptr, [&] { completed = true; }, 0.f);
    RunUntilIdle();
    EXPECT_TRUE(completed);
    EXPECT_EQ(loaded, std::vector<std::string>{"Shop"});
    EXPECT_EQ(loadedModes, std::vector<LoadSceneMode>{LoadSceneMode::Additive});
}

}  // namespace
