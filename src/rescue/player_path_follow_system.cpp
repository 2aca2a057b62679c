/*
 * Rows the boat point by point along the solved walk to the bear, then back over the same points.
 * Once the level data has loaded, it subscribes to the path search, puts the boat at rest on its
 * start place and picks the speed. A solved path starts the run after a short delay, and OnTick
 * then moves the boat, with currentSocketIndex marking its place in pathPointsToFollow both ways.
 * The last point invokes actionOnBoatReachBear, which also schedules the way back; arriving at
 * point 0 on the return invokes actionOnBoatReturn.
 */
#include "rescue/player_path_follow_system.h"

#include <string>

#include "board/grids_of_tile_maker.h"
#include "board/ice_tile_socket.h"
#include "board/path_finding_system_on_grid_tamrik.h"
#include "board/path_found_class.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/math/quaternion.h"
#include "flow/current_level_values.h"
#include "flow/game_management_main.h"
#include "flow/level_values_holder.h"
#include "rescue/bear_anim_controller.h"
#include "rescue/cam_position_changer.h"
#include "rescue/paddle_parent_changer.h"
#include "rescue/player_anim_controller.h"

using engine::Log;
using engine::Vector3;

namespace {
constexpr float kArrivalDistance = 0.02f;
constexpr float kStartDelay = 0.3f;
constexpr float kWaitAtBear = 1.f;
constexpr float kTurnRateFactor = 5.f;

// Adds once: menu idle may run again in the same scene, and a doubled entry would start the
// run or the way back twice.
template <class T>
void AddOnce(engine::ActionList<>& list, T* target, void (T::*method)()) {
    list.Remove(target, method);
    list.Add(target, method);
}
}  // namespace

void PlayerPathFollowSystem::OnStart() {
    if (LevelValuesHolder* holder = LevelValuesHolder::instance.get()) {
        holder->actionmenuIdleAfterLoadingData.Add(this, &PlayerPathFollowSystem::AssignMenuIdleFunAfterLoadingData);
        holder->actionmenuIdleAfterLoadingData.Add(this, &PlayerPathFollowSystem::PlaceCharacterToStartPos);
        holder->actionmenuIdleAfterLoadingData.Add(this, &PlayerPathFollowSystem::RunSpeedmulDetermineInMenuIdle);
    } else {
        Log::Warning("PlayerPathFollowSystem: no LevelValuesHolder in the scene; the boat is never placed");
    }

    // These instances are looked up once, so they must be published before this runs; the player,
    // paddle and camera classes do that in OnCreate. One that is absent now gets no call from the
    // two actions later.
    CharacterAnimController* player = PlayerAnimController::instance.get();
    CharacterAnimController* bear = BearAnimController::instance.get();
    if (player) actionOnBoatReturn.Add(player, &CharacterAnimController::AnimLongJump);
    if (bear) actionOnBoatReturn.Add(bear, &CharacterAnimController::AnimLongJump);
    if (PaddleParentChanger* paddle = PaddleParentChanger::instance.get())
        actionOnBoatReturn.Add(paddle, &PaddleParentChanger::ParentToBoat);

    if (player) actionOnBoatReachBear.Add(player, &CharacterAnimController::AnimJump);
    if (bear) actionOnBoatReachBear.Add(bear, &CharacterAnimController::AnimJump);
    if (CamPositionChanger* cam = CamPositionChanger::instance.get())
        actionOnBoatReachBear.Add(cam, &CamPositionChanger::GoDownPosStart);
}

// The path search is reached through the level's values, so subscribing has to wait until the
// level data has loaded.
void PlayerPathFollowSystem::AssignMenuIdleFunAfterLoadingData() {
    CurrentLevelValues* current = CurrentLevelValues::instance.get();
    if (current && current->pathFindingSystemOnGridTamrik) {
        AddOnce(current->pathFindingSystemOnGridTamrik->actionOnSolvingPath, this,
                &PlayerPathFollowSystem::StartPathFollowDelayed);
    } else {
        Log::Warning("PlayerPathFollowSystem: no path search in CurrentLevelValues; the boat will not start");
    }
    AddOnce(actionOnBoatReachBear, this, &PlayerPathFollowSystem::ReverserunDelayed);
}

void PlayerPathFollowSystem::PlaceCharacterToStartPos() {
    // Refreshes initialPos from the current level; the check and the placement below would
    // otherwise use the previous level's start.
    InitialTasks();
    // A level played again in the same scene starts from a boat at rest.
    StopAllRoutines();
    run = false;
    // Left on, this would send the next start into the branch for the way back.
    reverse = false;
    nextSocket = nullptr;
    currentSocketIndex = 0;
    if (!initialPos) {
        Log::Warning("PlayerPathFollowSystem: the level has no playerInitialPos; the boat stays where it is");
        return;
    }
    transform().SetPositionAndRotation(initialPos->transform().position(), initialPos->transform().rotation());
}

void PlayerPathFollowSystem::RunSpeedmulDetermineInMenuIdle() {
    const int levelIndex = GameManagementMain::instance ? GameManagementMain::instance->levelIndex : 0;
    // With multipliers {1, 1.2}, level index 1 rows at 1.2 and index 2 falls through to the
    // warning and 1.
    if (levelIndex >= 0 && levelIndex < static_cast<int>(runSpeedMultiplierDuetolevel.size())) {
        runSpeedMulApp = runSpeedMultiplierDuetolevel[levelIndex];
        return;
    }
    Log::Warning("PlayerPathFollowSystem: runSpeedMultiplierDuetolevel has no entry for level index " +
                 std::to_string(levelIndex) + "; rowing at the base speed");
    runSpeedMulApp = 1.f;
}

// The animations and the paddle's move start at once, and the boat follows 0.3 s later, when the
// paddle is partly through its 0.5 s move to the hand.
void PlayerPathFollowSystem::StartPathFollowDelayed() {
    if (PlayerAnimController::instance) PlayerAnimController::instance->AnimRowOn();
    if (PaddleParentChanger::instance) PaddleParentChanger::instance->ParentToHand();
    if (BearAnimController::instance) BearAnimController::instance->AnimExited();
    StartRoutine(StartPathFollowAfter(kStartDelay));
}

engine::SteppedRoutine PlayerPathFollowSystem::StartPathFollowAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    StartPathFollow();
}

// The pointer leads into the search's own data, so use it at once and do not store it. It is null
// when there is no search, no valid solved index or no walk at that index.
const std::vector<int>* PlayerPathFollowSystem::SolvedWalk() const {
    CurrentLevelValues* current = CurrentLevelValues::instance.get();
    PathFindingSystemOnGridTamrik* search = current ? current->pathFindingSystemOnGridTamrik.get() : nullptr;
    if (!search || search->solvedPathIndex < 0 ||
        search->solvedPathIndex >= static_cast<int>(search->pathsFound.size()))
        return nullptr;
    const auto& walk = search->pathsFound[search->solvedPathIndex];
    return walk ? &walk->pathSocketsIndices : nullptr;
}

void PlayerPathFollowSystem::StartPathFollow() {
    if (!SolvedWalk()) {
        Log::Warning("PlayerPathFollowSystem: no solved path to follow yet");
        return;
    }
    GetNecessaryValuesToPathFollow();
    // A single point is just the start place with no socket after it, so there is nowhere to row.
    if (pathPointsToFollow.size() < 2) return;
    run = true;
    if (reverse) {
        nextSocket = pathPointsToFollow[socketsToFollow.size() - 1];
    } else {
        nextSocket = pathPointsToFollow[0];
        currentSocketIndex = 0;
    }
}

void PlayerPathFollowSystem::GetNecessaryValuesToPathFollow() {
    // One walk at a time: a replay in the same scene must not row the previous route again.
    socketsToFollow.clear();
    pathPointsToFollow.clear();
    CurrentLevelValues* current = CurrentLevelValues::instance.get();
    initialPos = current ? current->playerInitialPos : nullptr;
    // Point 0 is the start place, so socket i of the walk becomes point i + 1. With three sockets
    // the points run from 0 to 3, and the outward run ends at 3.
    pathPointsToFollow.push_back(initialPos);

    const std::vector<int>* walk = SolvedWalk();
    GridsOfTileMaker* grid = current ? current->gridsOfTileMaker.get() : nullptr;
    if (!walk || !grid) {
        Log::Warning("PlayerPathFollowSystem: no solved walk or grid to collect points from");
        return;
    }
    // Works on a copy, so the loop does not depend on the search's list staying unchanged.
    const std::vector<int> indices = *walk;
    for (int index : indices) {
        if (index < 0 || index >= static_cast<int>(grid->iceTileSockets.size()) || !grid->iceTileSockets[index]) {
            Log::Error("PlayerPathFollowSystem: the walk names socket " + std::to_string(index) +
                       ", which the grid does not have; stopping the walk there");
            // The sockets before the bad one are kept, so the route ends at the last good one.
            break;
        }
        socketsToFollow.push_back(grid->iceTileSockets[index]);
    }
    for (const auto& socket : socketsToFollow) pathPointsToFollow.push_back(&socket->gameObject());
}

void PlayerPathFollowSystem::ReverserunDelayed() { StartRoutine(ReverseRunAfter(kWaitAtBear)); }

engine::SteppedRoutine PlayerPathFollowSystem::ReverseRunAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    ReverseRun();
}

// After the outward run nextSocket is still the last point, where the boat lies. The next tick
// therefore counts as an arrival at once and steps currentSocketIndex back by one, from 3 to 2 in
// a four-point route.
void PlayerPathFollowSystem::ReverseRun() {
    reverse = true;
    run = true;
}

void PlayerPathFollowSystem::InitialTasks() {
    initialPos = CurrentLevelValues::instance ? CurrentLevelValues::instance->playerInitialPos : nullptr;
}

void PlayerPathFollowSystem::OnTick() {
    // The P key starts the walk by hand, without the delay, the row animation or the paddle's
    // move.
    if (engine::Input::GetKeyDown(engine::KeyCode::P)) StartPathFollow();
    if (!run) return;
    // Covers a route whose point is empty or no longer exists: the run stops without invoking
    // either action.
    if (!nextSocket) {
        run = false;
        return;
    }
    const float step = engine::Time::deltaTime() * runSpeedApp();
    const Vector3 target = nextSocket->transform().position();
    // MoveTowards stops at the target, so a long frame cannot carry the boat past a point.
    const Vector3 moved = Vector3::MoveTowards(transform().position(), target, step);
    transform().SetPosition(moved);

    // At most one point is passed per frame, and what is left of the step is not carried over to
    // the next leg.
    if (Vector3::Distance(moved, target) < kArrivalDistance) {
        // Cleared first and set again only if another point follows. The actions below thus see a
        // stopped boat, and a handler that sets run is not overruled.
        run = false;
        const int count = static_cast<int>(pathPointsToFollow.size());
        if (reverse && currentSocketIndex - 1 >= 0) {
            nextSocket = pathPointsToFollow[--currentSocketIndex];
            run = true;
        } else if (!reverse && currentSocketIndex + 1 < count) {
            nextSocket = pathPointsToFollow[++currentSocketIndex];
            run = true;
        } else {
            // With four points, the outward run ends at index 3 and reports the bear, while the
            // way back ends at index 0 and reports the return.
            if (currentSocketIndex == count - 1) actionOnBoatReachBear.Invoke();
            if (currentSocketIndex == 0) actionOnBoatReturn.Invoke();
        }
    }
    // Comes after the step to the next point, so the turn towards a new leg begins in the frame of
    // arrival.
    RotatePlayerHolder();
}

void PlayerPathFollowSystem::RotatePlayerHolder() {
    if (!nextSocket || !run || !playerHolder) return;
    const Vector3 toNext = nextSocket->transform().position() - transform().position();
    // Two places closer than 0.00001 (the square root of 1e-10) give no usable direction to look
    // along.
    if (toNext.sqrMagnitude() < 1e-10f) return;
    const engine::Quaternion aim = engine::Quaternion::LookRotation(toNext, transform().up());
    engine::Transform& body = playerHolder->transform();
    // Only the holder turns; the boat's own transform keeps the rotation of the start place. The
    // factor is the share of the remaining turn made this frame: at speed 1 and 0.02 s it is 0.02
    // * 1 * 5 = 0.1, so the turn slows as it nears the aim.
    body.SetRotation(engine::Quaternion::Lerp(body.rotation(), aim,
                                              engine::Time::deltaTime() * runSpeedApp() * kTurnRateFactor));
}
