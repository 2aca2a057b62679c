/*
 * Checks the glue that ties play input and the level outcome to the state machine: touch and drag
 * come on with gamePlay, go off once the path search succeeds, and a success call carries the
 * level to its end. SetUp builds the scene and runs one frame, so each test begins in menuIdle.
 * Entering gameStart chains to gamePlay inside the same call, which is why the input switches can
 * be checked without running another frame. Movement is measured by dragging a scripted finger
 * while an object is attached to the mover.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/grids_of_tile_maker.h"
#include "board/ice_tile_socket.h"
#include "board/path_finding_system_on_grid_tamrik.h"
#include "content/level_grid_factory.h"
#include "engine/input/scripted_input.h"
#include "engine/particles/particle_system.h"
#include "flow/current_level_values.h"
#include "flow/game_flow_essemtials.h"
#include "flow_test_scene.h"
#include "input/input_mouse_system.h"
#include "input/player_right_left_movement.h"

using engine::SceneObject;
using engine::Vector2;
using namespace flow_test;

namespace {

// The flow scene plus touch, drag mover, a 2 x 2 open grid searched from 0 to 3, confetti and
// the glue under test. The finger's hold is wired to the drag mover as the touch wiring does.
class GameFlowEssemtialsTest : public FlowTest {
protected:
    InputMouseSystem* touch = nullptr;
    PlayerRightLeftMovement* drag = nullptr;
    PathFindingSystemOnGridTamrik* search = nullptr;
    GameFlowEssemtials* glue = nullptr;
    engine::ParticleSystem* confetti = nullptr;
    // Its local x position shows whether finger input gets through to the drag mover.
    SceneObject* held = nullptr;

    // The objects are created inside the build callback so that they are in place before the first
    // frame. The glue is handed just the confetti here; touch, drag and search are not assigned to
    // it, yet the tests expect it to switch them.
    void SetUp() override {
        BuildFlowScene({}, [this] {
            SceneObject* inputObject = SceneObject::Create("Input");
            touch = inputObject->AddComponent<InputMouseSystem>();
            drag = inputObject->AddComponent<PlayerRightLeftMovement>();
            drag->maxRightLeft = {-5.f, 5.f};
            drag->maxFrontBack = {-5.f, 5.f};

            SceneObject* level = SceneObject::Create("Level");
            GridsOfTileMaker* grid = content::LevelGridFactory::Build(*level, 2);
            search = level->AddComponent<PathFindingSystemOnGridTamrik>();
            // With no socket occupied a path from 0 to 3 exists, so a plain PathFindPlease
            // succeeds; a test that needs a failure has to block a socket first.
            search->socketStart = grid->iceTileSockets[0];
            search->socketDestination = grid->iceTileSockets[3];
            level->AddComponent<CurrentLevelValues>()->pathFindingSystemOnGridTamrik = search;

            confetti = SceneObject::Create("Confetti")->AddComponent<engine::ParticleSystem>();
            // Keeps the effect silent until it is cued, so isPlaying can tell whether ConfettiPlay
            // did the work.
            confetti->playOnCreate = false;
            glue = SceneObject::Create("GameFlow")->AddComponent<GameFlowEssemtials>();
            glue->confettiParticle = confetti;
            held = SceneObject::Create("Held");
        });
        touch->actionTouchHolded.Add(drag, &PlayerRightLeftMovement::NewPosUpdate);
        RunFrames(1);  // start hooks, then menu idle
    }

    // Holds `held` and drags the finger across a third of the screen; returns how far it moved.
    float DragHeldObject() {
        // The start position is read after attaching, so the result counts the drag alone.
        drag->SetThePlayerChildAs(held);
        const float before = held->transform().localPosition().x;
        engine::ScriptedInput finger;
        finger.Drag({100.f, 300.f}, {400.f, 300.f}, 20);
        RunFrames(40);
        return held->transform().localPosition().x - before;
    }
};

TEST_F(GameFlowEssemtialsTest, TouchAndDragSwitchOnWithGamePlay) {
    EXPECT_EQ(GameFlowEssemtials::instance.get(), glue);
    EXPECT_FALSE(touch->TouchEnabledOrNot());
    EXPECT_FALSE(drag->rightLeftAllowed);
    EXPECT_NEAR(DragHeldObject(), 0.f, 1e-6f) << "nothing moves before play starts";

    control->ChangeGameStateTo(control->gameStart.get());
    EXPECT_TRUE(touch->TouchEnabledOrNot());
    EXPECT_TRUE(drag->rightLeftAllowed);
    EXPECT_GT(DragHeldObject(), 0.1f);
}

TEST_F(GameFlowEssemtialsTest, SolvedPathSwitchesDragThenTouchOff) {
    control->ChangeGameStateTo(control->gameStart.get());
    std::vector<std::string> atTouchOut;
    // Records the drag switch at the moment the touch-out action fires. A single "drag off" proves
    // both the order, drag first and then touch, and that the action fired once.
    touch->actionTouchOut.Add([&] { atTouchOut.push_back(drag->rightLeftAllowed ? "drag on" : "drag off"); });

    search->PathFindPlease();
    ASSERT_TRUE(search->pathSolved);
    EXPECT_FALSE(touch->TouchEnabledOrNot());
    EXPECT_FALSE(drag->rightLeftAllowed);
    EXPECT_EQ(atTouchOut, (std::vector<std::string>{"drag off"}));
    EXPECT_NEAR(DragHeldObject(), 0.f, 1e-6f) << "touches must not move anything once the path is found";
}

TEST_F(GameFlowEssemtialsTest, FailedSearchLeavesPlayOn) {
    control->ChangeGameStateTo(control->gameStart.get());
    // An occupied destination cannot be reached, so the search ends without a solved path.
    search->socketDestination->MakeSocketOccupied();
    search->PathFindPlease();
    ASSERT_FALSE(search->pathSolved);
    EXPECT_TRUE(touch->TouchEnabledOrNot());
    EXPECT_TRUE(drag->rightLeftAllowed);
}

TEST_F(GameFlowEssemtialsTest, SuccessDefinedByTheRescueRunEndsTheLevel) {
    control->ChangeGameStateTo(control->gameStart.get());
    // SetLevelResultTo changes the result without scheduling a state change, so the entries
    // checked below come from the glue's call alone. Starting from Fail also shows that the call
    // overwrites an earlier result.
    result->SetLevelResultTo(LevelResultEvaluationSystem::LevelResultType::Fail);
    journal.clear();
    glue->LevelResultSuccessDefine();
    EXPECT_EQ(result->levelResultCurrent, LevelResultEvaluationSystem::LevelResultType::Success);
    // levelResult follows on the next frame and levelEnd 1.5 s after the call, so 1.6 s covers
    // both.
    RunSeconds(1.6);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter 5", "list 5", "completed", "enter 6", "list 6"}));
}

TEST_F(GameFlowEssemtialsTest, ConfettiPlaysOnCue) {
    EXPECT_FALSE(confetti->isPlaying());
    glue->ConfettiPlay();
    EXPECT_TRUE(confetti->isPlaying());
}

TEST_F(GameFlowEssemtialsTest, ConfettiCueWithoutAnEffectDoesNothing) {
    // The effect reference is optional: a cue without one must return without logging an error.
    glue->confettiParticle = nullptr;
    glue->ConfettiPlay();
    EXPECT_TRUE(LinesOf(engine::LogType::Error).empty());
}

}  // namespace
