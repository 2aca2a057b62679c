/*
 * Plays the rescue from the tap to the confetti and checks its timing, poses, animation flags and
 * listener counts. BuildScene has to come first, because it sets the boat, search and start
 * objects the tests use; calling it again replaces them with new ones. PlayRun then solves a walk,
 * steps the engine frame by frame and notes when each event happens in a RunTimes. The tests
 * compare differences between those times, so the engine's absolute time does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "flow/ui_buttons_functions.h"
#include "engine/input/input_system.h"
#include "engine/particles/particle_system.h"
#include "flow/game_management_main.h"
#include "flow/level_result_evaluation_system.h"
#include "rescue/bear_position_transition_control.h"
#include "rescue/character_position_transition_control.h"
#include "rescue/level_loop_scene_fixture.h"
#include "rescue/paddle_parent_changer.h"
#include "rescue/player_anim_controller.h"
#include "rescue/player_path_follow_system.h"

using engine::Vector3;
using testing_support::LevelLoopSceneTest;

namespace {

// Events are noticed only once per frame, so time tolerances are given in frames: 1.5 frames are
// 0.025 s.
constexpr float kFrame = 1.f / 60.f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Times (engine seconds) of the rescue run's events, seen frame by frame.
struct RunTimes {
    // An empty value means the event never happened. Each time holds the latest occurrence, so a
    // repeated event shows only in the counters.
    std::optional<float> solved, started, reached, success, rowingBack, returned, confetti;
    int reachCount = 0, returnCount = 0;
};

class RescueRunTest : public LevelLoopSceneTest {
protected:
    float Now() const { return engine::Time::time(); }

    // Taps to start, solves with `walk` and watches the run until the confetti or `seconds`.
    RunTimes PlayRun(const std::vector<int>& walk, double seconds = 20.0) {
        RunTimes t;
        TapToStart();
        boat->actionOnBoatReachBear.Add([&] { t.reached = Now(), ++t.reachCount; });
        boat->actionOnBoatReturn.Add([&] { t.returned = Now(), ++t.returnCount; });
        LevelResultEvaluationSystem::instance->actionLevelSuccess.Add([&] { t.success = Now(); });
        // Without a particle system the confetti time stays empty and the loop runs to its time
        // limit.
        auto* confetti = Find<engine::ParticleSystem>();
        RunFrames(1);
        t.solved = Now();
        SolveWith(walk);
        bool wasRunning = false;
        // The limit is in frames at 60 per second: the default 20 s allow 1200.
        for (int frame = 0; frame < seconds * 60 && !t.confetti; ++frame) {
            RunFrames(1);
            // Acts only on the frame where run turns on. The boat has to stop at the bear for the
            // way back to count as a new start, and reverse tells which of the two it is.
            if (boat->run && !wasRunning) (boat->reverse ? t.rowingBack : t.started) = Now();
            wasRunning = boat->run;
            if (confetti && confetti->isPlaying()) t.confetti = Now();
        }
        return t;
    }
};

TEST_F(RescueRunTest, TheRunFollowsItsTimeline) {
    BuildScene();
    const RunTimes t = PlayRun({0, 1, 2, 3});
    // Must stop the test when a time is absent, since the lines below read the optionals without
    // checking.
    ASSERT_TRUE(t.started && t.reached && t.success && t.rowingBack && t.returned && t.confetti);
    // The whole timeline for four sockets: rowing starts 0.3 s after the solve and takes 4 / 2.4 =
    // 1.67 s. Success follows the arrival by 0.5 s and the way back by 1 s; the confetti comes
    // 0.67 s after the return.
    EXPECT_NEAR(*t.started - *t.solved, 0.3f, 1.5f * kFrame);
    EXPECT_NEAR(*t.success - *t.reached, 0.5f, 1.5f * kFrame);
    EXPECT_NEAR(*t.rowingBack - *t.reached, 1.f, 1.5f * kFrame);
    EXPECT_NEAR(*t.confetti - *t.returned, 1.f / 1.5f, 1.5f * kFrame);
    // Rowing from the start point through four sockets is 4 units at 2.4 units per second.
    EXPECT_NEAR(*t.reached - *t.started, 4.f / 2.4f, 2.f * kFrame);
    EXPECT_EQ(t.reachCount, 1);
    EXPECT_EQ(t.returnCount, 1);
    ExpectNear(boat->transform().position(), playerStart->transform().position(), 0.02f);
}

TEST_F(RescueRunTest, EveryWalkReachesTheBearOnceAndReturnsOnce) {
    struct Case { std::vector<int> walk; int points; };
    // The path has one point more than the walk has sockets, because it begins at the boat's
    // start: four sockets give five points. The walk {0} is the shortest, with a single stretch to
    // row.
    for (const Case& c : {Case{{0}, 2}, Case{{0, 1}, 3}, Case{{0, 1, 2, 3}, 5}}) {
        // A new scene for each walk, so the arrivals and returns of one case cannot be counted in
        // the next.
        BuildScene();
        const RunTimes t = PlayRun(c.walk);
        EXPECT_EQ(boat->pathPointsToFollow.size(), static_cast<size_t>(c.points)) << c.walk.size();
        EXPECT_EQ(t.reachCount, 1) << c.walk.size();
        EXPECT_EQ(t.returnCount, 1) << c.walk.size();
        EXPECT_TRUE(t.confetti) << c.walk.size();
    }
}

TEST_F(RescueRunTest, DoublingTheSpeedMultiplierHalvesTheRowingTime) {
    BuildScene();
    const RunTimes normal = PlayRun({0, 1, 2, 3});
    BuildScene();
    // Set after BuildScene, which has already run the menu idle where the multiplier is worked out
    // from the level; set earlier, it would be lost with the old boat.
    boat->runSpeedMulApp = 2.f;
    const RunTimes fast = PlayRun({0, 1, 2, 3});
    ASSERT_TRUE(normal.reached && fast.reached);
    // Each of the four arrivals may cost up to a frame.
    EXPECT_NEAR(*fast.reached - *fast.started, (*normal.reached - *normal.started) / 2.f, 4.f * kFrame);
}

TEST_F(RescueRunTest, TheCharacterLandsExactlyOnItsTargetWhileTheBoatMoves) {
    BuildScene();
    TapToStart();
    auto* character = Find<CharacterPositionTransitionControl>();
    engine::SceneObject* seatTwo = character->OnBoatPositionTwo.get();
    character->StartTransitionToBoat2ndPos();
    float highest = -1.f;
    // The boat and its holder move on every frame of the jump, so a landing point fixed at
    // take-off would miss. Over 40 frames the steps of 0.05 add up to 2 units and the turns of 3
    // to 120.
    for (int frame = 0; frame < 40; ++frame) {
        boat->transform().Translate({0.05f, 0.f, 0.02f});
        boat->playerHolder->transform().Rotate({0.f, 3.f, 0.f});
        RunFrames(1);
        // Measured against the moving seat, not the world, so the boat's own motion does not count
        // as jump height.
        highest = std::max(highest, character->charObj->transform().position().y - seatTwo->transform().position().y);
    }
    ExpectNear(character->charObj->transform().position(), seatTwo->transform().position());
    EXPECT_NEAR(engine::Quaternion::Angle(character->charObj->transform().rotation(), seatTwo->transform().rotation()),
                0.f, 0.1f);
    EXPECT_GT(highest, 0.2f) << "the jump rises about 0.3 above the seats";
    // No walk is solved in this test: the jump to the second seat must bring the success result by
    // itself.
    EXPECT_EQ(LevelResultEvaluationSystem::instance->levelResultCurrent,
              LevelResultEvaluationSystem::LevelResultType::Success);
}

TEST_F(RescueRunTest, TheBearBoardsRidesBackAndDancesWhereTheLevelSays) {
    BuildScene();
    auto* bear = Find<BearPositionTransitionControl>();
    ExpectNear(bear->charObj->transform().position(), bearStart->transform().position());
    const RunTimes t = PlayRun({0, 1, 2, 3});
    ASSERT_TRUE(t.confetti);
    EXPECT_EQ(bear->gameObject().parentObject(), boat->playerHolder.get()) << "the bear rode with the boat";
    // PlayRun returns on the first frame that shows confetti; two more frames pass before the
    // dancing positions are compared.
    RunFrames(2);
    ExpectNear(bear->charObj->transform().position(), bear->dancingGroundPosition->transform().position());
    auto* character = Find<CharacterPositionTransitionControl>();
    ExpectNear(character->charObj->transform().position(), character->dancingGroundPosition->transform().position());
}

TEST_F(RescueRunTest, AnimationFlagsAndThePaddleFollowTheRun) {
    BuildScene();
    engine::Animator* player = PlayerAnimController::instance->anim.get();
    auto* paddle = PaddleParentChanger::instance.get();
    TapToStart();
    RunFrames(1);
    SolveWith({0, 1, 2, 3});
    // No frame has run since the solve, so the flag and the paddle's new parent must be set while
    // the solving action is being announced. Only the paddle's position may take time, and it is
    // checked 0.55 s later.
    EXPECT_TRUE(player->GetBool("row"));
    EXPECT_EQ(paddle->paddleHolder->parentObject(), paddle->playerHandPos.get());
    RunSeconds(0.55);
    ExpectNear(paddle->paddleHolder->transform().position(), paddle->playerHandPos->transform().position());
    // 3.55 s after the solve in total. The boat reaches the bear at about 0.3 + 1.67 = 1.97 s, so
    // the jump has been triggered, and the count of 1 rules out a second trigger.
    RunSeconds(3.0);
    EXPECT_EQ(player->triggerCount("jump"), 1);
    // Now 9.55 s after the solve, past the return, where the long jump is due and the paddle must
    // be back at its place on the boat.
    RunSeconds(6.0);
    EXPECT_EQ(player->triggerCount("longJump"), 1);
    EXPECT_EQ(paddle->paddleHolder->parentObject(), paddle->boatPos.get());
    ExpectNear(paddle->paddleHolder->transform().position(), paddle->boatPos->transform().position());
}

TEST_F(RescueRunTest, TheDebugKeyPDoesNothingBeforeAPathIsSolved) {
    BuildScene();
    auto& input = engine().Service<engine::InputSystem>();
    input.PressKey(engine::KeyCode::P);
    RunFrames(1);
    input.ReleaseKey(engine::KeyCode::P);
    // Half a second is longer than the 0.3 s between a solve and the start of rowing, so a delayed
    // start would be seen as well.
    RunFrames(30);
    EXPECT_FALSE(boat->run);
    ExpectNear(boat->transform().position(), playerStart->transform().position());
    EXPECT_TRUE(Logged("PlayerPathFollowSystem: no solved path to follow yet"));
}

TEST_F(RescueRunTest, AMissingSpeedEntryRowsAtTheBaseSpeed) {
    BuildScene();
    boat->runSpeedMultiplierDuetolevel.clear();
    // A leftover value unlike the base of 1: the call must reset the multiplier when the list has
    // no entry, not keep the old one.
    boat->runSpeedMulApp = 3.f;
    boat->RunSpeedmulDetermineInMenuIdle();
    EXPECT_EQ(boat->runSpeedMulApp, 1.f);
    EXPECT_FALSE(LinesOf(engine::LogType::Warning).empty());
}

TEST_F(RescueRunTest, ALevelPlayedAgainInTheSameSceneRowsOnlyItsOwnWalk) {
    BuildScene(/*sceneRestartOnLevelTransition=*/false);
    // The next level waits for the tap, so the second run starts as the first did.
    Find<GameManagementMain>()->autoGameStartAtMenuIdleBool = false;
    // Player and bear jump, camera descent, the two jumps aboard, the way back, the sound cue.
    EXPECT_EQ(boat->actionOnBoatReachBear.Count(), 7);
    // Player and bear long jump, paddle to the boat, the two jumps to the dancing spots, the
    // sound cue.
    EXPECT_EQ(boat->actionOnBoatReturn.Count(), 6);
    // Taken before the first run, to compare with the count after the scene has gone through menu
    // idle a second time without being rebuilt.
    const int solvedListeners = search->actionOnSolvingPath.Count();
    const RunTimes first = PlayRun({0, 1, 2, 3});
    ASSERT_TRUE(first.confetti);
    const int reachListeners = boat->actionOnBoatReachBear.Count();  // with this test's own
    // Time for the state machine to get from the confetti to "levelEnd". The button must then lead
    // to "menuIdle" within the call, as no frame runs before the next check.
    RunSeconds(3.0);
    ASSERT_EQ(CurrentStateTitle(), "levelEnd");
    UiButtonsFunctions::instance->ButtonNextLevel();
    ASSERT_EQ(CurrentStateTitle(), "menuIdle");
    EXPECT_EQ(search->actionOnSolvingPath.Count(), solvedListeners) << "menu idle again subscribes the boat once";
    EXPECT_EQ(boat->actionOnBoatReachBear.Count(), reachListeners);
    ExpectNear(boat->transform().position(), playerStart->transform().position());
    auto* bear = Find<BearPositionTransitionControl>();
    EXPECT_NE(bear->gameObject().parentObject(), boat->playerHolder.get()) << "the bear is off the boat again";

    // A shorter walk than the first, so leftovers would show. Two sockets and the start make 3
    // points where the first run had 5, and rowing takes 2 / 2.4 = 0.83 s, not 1.67 s.
    const RunTimes second = PlayRun({0, 1});
    EXPECT_EQ(boat->pathPointsToFollow.size(), 3u);
    EXPECT_EQ(second.reachCount, 1);
    EXPECT_EQ(second.returnCount, 1);
    ASSERT_TRUE(second.started && second.reached);
    EXPECT_NEAR(*second.reached - *second.started, 2.f / 2.4f, 2.f * kFrame);
}

}  // namespace
