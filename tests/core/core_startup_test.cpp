/*
 * Boots the engine with the real startup hooks and checks that both services exist before scene
 * content is built, and that they outlive a scene change. Hooks have to be registered before Boot,
 * since Boot is what runs them.
 */
#include <gtest/gtest.h>

#include "core/batched_update/batched_update.h"
#include "core/core_startup.h"
#include "core/delay/central_delay.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"

using namespace com::velmor::core;

namespace {

using CoreStartupTest = testing_support::EngineTest;

TEST_F(CoreStartupTest, BootCreatesTheBatchedUpdateThenTheCentralDelayBeforeTheFirstScene) {
    bool servicesBeforeScene = false;
    engine().scenes().SetBuildList({{"First", [&] {
                                         // The check sits in the scene's build callback because
                                         // after Boot it could no longer tell which came first.
                                         servicesBeforeScene = BatchedUpdate::Instance && CentralDelay::Instance;
                                         engine::SceneObject::Create("content");
                                     }},
                                    {"Second", [] {}}});
    RegisterStartupHooks(engine().startupHooks());
    engine().Boot();
    EXPECT_EQ(engine().startupHooks().ran(), (std::vector<std::string>{"BatchedUpdate", "CentralDelay"}));
    EXPECT_TRUE(servicesBeforeScene);
    EXPECT_EQ(engine().scenes().GetActiveScene()->name, "First");

    // They survive scene loads and a delay runs on them to its end.
    BatchedUpdate* batched = BatchedUpdate::Instance.get();
    bool ended = false;
    // The delay is not marked for cancelling on scene load, so it must end although the load of
    // index 1 comes in between.
    CentralDelay::Instance->SetDelay(0.05f, false, nullptr, [&] { ended = true; });
    engine().scenes().LoadSceneNow(1);
    RunFrames(5);
    EXPECT_TRUE(ended);
    // Comparing addresses shows that the same object lived on, not that a new one took its place.
    EXPECT_EQ(BatchedUpdate::Instance.get(), batched);
    EXPECT_EQ(batched->gameObject().scene(), &engine().scenes().keepAliveScene());
}

}  // namespace
