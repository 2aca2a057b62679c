/*
 * Checks when scene loads take effect and in what order the old scene is torn down and the new one
 * built. Before each test a two-entry build list is set, listeners that write to the shared
 * journal are attached to the three scene events, and Menu is loaded. Hook events and scene events
 * therefore appear in one ordered list. Tests request an ordinary, additive, background or invalid
 * load, run frames, and look at the active scene, the journal or the log.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "support/recording_test.h"

using namespace engine;
using testing_support::AddRecorder;
using testing_support::HookRecorder;
using Events = std::vector<std::string>;

namespace {

// Build list: 0 "Menu" (a requester that ticks first, and "menu"), 1 "Game" ("game").
class SceneManagerTest : public testing_support::RecordingTest {
protected:
    void SetUp() override {
        scenes().SetBuildList({{"Menu",
                                [this] {
                                    // The order value -1 makes this component tick ahead of menu,
                                    // so a load it requests is already pending when menu ticks.
                                    requester = AddRecorder("requester", nullptr, -1);
                                    menu = AddRecorder("menu");
                                }},
                               {"Game", [] { AddRecorder("game"); }}});
        // Additive loads get a suffix, so a listener that receives the wrong mode shows up in the
        // recorded text.
        scenes().sceneLoaded.Add([](SceneInfo s, LoadSceneMode m) {
            Record("loaded:" + s.name + (m == LoadSceneMode::Additive ? " (additive)" : ""));
        });
        scenes().sceneUnloaded.Add([](SceneInfo s) { Record("unloaded:" + s.name); });
        scenes().activeSceneChanged.Add(
            [](SceneInfo from, SceneInfo to) { Record("active:" + from.name + "->" + to.name); });
        // This load is applied at once, which runs the Menu builder and sets both pointers. The
        // frame and the take after it remove its events from what the tests see.
        scenes().LoadSceneNow(0);
        RunFrames(1);
        TakeEvents();
    }
    SceneManager& scenes() { return SceneManager::Current(); }
    std::string ActiveName() { return scenes().GetActiveScene() ? scenes().GetActiveScene()->name : "(none)"; }

    HookRecorder* requester = nullptr;
    HookRecorder* menu = nullptr;
};

TEST_F(SceneManagerTest, ALoadAskedForInAFrameIsAppliedAfterItKeepingKeepAliveObjects) {
    // Order 1 places the keeper after the scene's own components in each phase of the frame.
    HookRecorder* keeper = AddRecorder("keeper", nullptr, 1);
    keeper->gameObject().KeepAlive();
    RunFrames(1);
    TakeEvents();
    // Handles turn false once their object is destroyed, whereas the raw pointers in the fixture
    // would keep their old addresses.
    Handle<HookRecorder> oldMenu = menu, oldRequester = requester, kept = keeper;
    std::string activeDuringFrame;
    requester->onTick = [this] { EXPECT_TRUE(scenes().LoadScene("Game")); };
    // Runs after the request in the same frame and must still see Menu as active, which proves
    // that the load is deferred.
    menu->onTick = [&] { activeDuringFrame = ActiveName(); };
    RunFrames(1);
    EXPECT_EQ(activeDuringFrame, "Menu");
    EXPECT_EQ(ActiveName(), "Game");
    EXPECT_FALSE(oldMenu);
    EXPECT_FALSE(oldRequester);
    ASSERT_TRUE(kept);
    // The frame first completes its late and overlay phases. The old objects are then disabled and
    // destroyed one by one, the unload and the active change are announced, and only then is Game
    // built and reported as loaded. The keeper has no disable or destroy event.
    EXPECT_EQ(TakeEvents(),
              (Events{"requester:tick", "menu:tick", "keeper:tick", "requester:late", "menu:late", "keeper:late",
                      "requester:overlay", "menu:overlay", "keeper:overlay", "requester:disable", "requester:destroy",
                      "menu:disable", "menu:destroy", "unloaded:Menu", "active:Menu->Game", "game:create",
                      "game:enable", "loaded:Game"}));
    RunFrames(1);
    // The new component's start hook waits for the frame after the load and comes directly before
    // its first tick.
    EXPECT_EQ(TakeEvents(), (Events{"game:start", "game:tick", "keeper:tick", "game:late", "keeper:late",
                                    "game:overlay", "keeper:overlay"}));
}

TEST_F(SceneManagerTest, AnAdditiveLoadKeepsTheActiveScene) {
    EXPECT_TRUE(scenes().LoadScene(1, LoadSceneMode::Additive));
    RunFrames(1);
    EXPECT_EQ(ActiveName(), "Menu");
    EXPECT_EQ(scenes().loadedScenes().size(), 2u);
    Events got = TakeEvents();
    EXPECT_NE(std::find(got.begin(), got.end(), "loaded:Game (additive)"), got.end());
    EXPECT_EQ(std::find(got.begin(), got.end(), "unloaded:Menu"), got.end());
}

TEST_F(SceneManagerTest, ABackgroundLoadReportsProgressAndWaitsForActivation) {
    auto op = scenes().LoadSceneAsync("Game");
    ASSERT_TRUE(op);
    int completions = 0;
    // The comparison adds 1 only when the callback receives this very operation, so a wrong
    // argument leaves the count at zero.
    op->completed.Add([&](AsyncOperation* done) { completions += done == op.get(); });
    // Has to be set before a frame runs, or the scene could activate as soon as it is ready.
    op->allowSceneActivation = false;
    float last = op->progress();
    // Progress must rise strictly in each of these three frames, so a load that reached its held
    // value sooner would fail here.
    for (int frame = 0; frame < 3; ++frame) {
        RunFrames(1);
        EXPECT_GT(op->progress(), last);
        last = op->progress();
    }
    RunFrames(5);
    // While activation is held back, progress stops at 0.9; the last tenth comes with the
    // activation itself.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(ActiveName(), "Menu");
    EXPECT_EQ(completions, 0);

    op->allowSceneActivation = true;
    RunFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(ActiveName(), "Game");
}

struct UnknownScene {
    const char* name;
    // Tells whether the request was accepted. The background case turns its returned pointer into
    // the same answer, so one assertion serves all cases.
    std::function<bool(SceneManager&)> load;
};

class UnknownSceneTest : public SceneManagerTest, public ::testing::WithParamInterface<UnknownScene> {};

TEST_P(UnknownSceneTest, IsRefusedWithAnErrorAndChangesNothing) {
    EXPECT_FALSE(GetParam().load(scenes()));
    RunFrames(1);
    EXPECT_EQ(ActiveName(), "Menu");
    // A refusal logs exactly one error, and running a frame afterwards must not add another.
    EXPECT_EQ(LinesOf(LogType::Error).size(), 1u);
    EXPECT_TRUE(menu);
}

// The build list has two entries, so valid indexes are 0 and 1, and 2 is the first one past the
// end.
INSTANTIATE_TEST_SUITE_P(
    Requests, UnknownSceneTest,
    ::testing::Values(UnknownScene{"IndexPastTheEnd", [](SceneManager& s) { return s.LoadScene(2); }},
                      UnknownScene{"NegativeIndex", [](SceneManager& s) { return s.LoadScene(-1); }},
                      UnknownScene{"Name", [](SceneManager& s) { return s.LoadScene("Nope"); }},
                      UnknownScene{"BackgroundName",
                                   [](SceneManager& s) { return s.LoadSceneAsync("Nope") != nullptr; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
