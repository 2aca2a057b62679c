/*
 * Plays the game through scripted pointer input, deciding once per frame what to do next.
 * BeforeFrame handles what covers the screen first (consent, then an ad) and afterwards acts on
 * the current game state. A newly seen level fills steps_ either from the next replay log or from
 * the solver's answer, and PlayCurrentLevel takes one step at a time from that list. Gestures are
 * queued on finger_ and play out over later frames, so a new one is begun only once finger_ is
 * done.
 */
#include "vendor/ad_mediation/ad_overlays.h"
#include "autoplay_player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/ice_tile_chunk.h"
#include "content/level_space.h"
#include "content/consent_screen.h"
#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "flow/current_level_values.h"
#include "flow/game_flow_essemtials.h"
#include "flow/game_management_main.h"
#include "flow/game_states_control.h"
#include "flow/level_values_holder.h"
#include "input/player_right_left_movement.h"
#include "puzzle/level_geometry.h"
#include "sdk/consent/gdpr_man.h"

namespace {
constexpr int kSettleFrames = 20;        // after a tap or a drop, before the next gesture
constexpr int kGripFrames = 3;           // finger down on the chunk before it starts moving
constexpr int kHoldFrames = 45;          // at the drop spot, so the chunk catches up and claims it
constexpr float kFingerSpeed = 18.f;     // pixels per frame while dragging
// Short drags are spread over at least this many frames too, rather than jumping to the drop spot
// in one or two.
constexpr int kMinimumDragFrames = 12;
// A player watches the boat come back and the confetti before moving on, but not forever.
constexpr int kCelebrationWaitLimitFrames = 12 * 60;
}  // namespace

AutoplayPlayer::AutoplayPlayer(std::vector<puzzle::LevelData> levels, Planning planning,
                               std::vector<puzzle::MoveLog> replay)
    : levels_(std::move(levels)),
      finger_(engine::ScriptedInput::Pointer::Mouse),
      planning_(planning),
      replay_(std::move(replay)) {}

// One decision per frame: each early return leaves the rest to a later frame, so the order of the
// checks is their priority.
void AutoplayPlayer::BeforeFrame() {
    // A first launch asks for consent before anything else: the demo player accepts, as most do.
    if (BrivelSDK::GDPRMan::isGDPR_flowActive()) {
        if (finger_.done() && TapWidget(content::ConsentScreen::kProceedButton)) finger_.Wait(kSettleFrames);
        return;
    }
    GameStatesControl* machine = GameStatesControl::instance.get();
    if (!machine || !machine->gameStateCurrent) return;
    // Runs before the ad and celebration checks, so the solver can already work while the player
    // is held up by them.
    PlanLevelOf(*machine);
    const bool atLevelEnd = machine->gameStateCurrent.get() == machine->levelEnd.get();
    // Evaluated before the ad branch because the call also counts frames: time spent under an ad
    // counts towards the wait. The short circuit keeps it from counting outside the level end.
    const bool celebrationWatched = !atLevelEnd || CelebrationWatched(*machine);
    // A full-screen ad takes the screen: it is watched until its close button shows, then
    // closed, as a player would.
    if (widgets_.Shown(vendor::FullScreenAd::kObjectName)) {
        if (finger_.done() && TapWidget(vendor::FullScreenAd::kCloseButton)) finger_.Wait(kSettleFrames);
        if (widgets_.Shown(vendor::FullScreenAd::kObjectName)) return;
    }
    if (!celebrationWatched) return;
    // A gesture still playing out must end first; another one queued now would act on a screen
    // that may have changed by then.
    if (!finger_.done()) return;
    GameState* state = machine->gameStateCurrent.get();
    if (state == machine->menuIdle.get()) {
        if (TapWidget("TapToStartButton")) finger_.Wait(kSettleFrames);
    } else if (state == machine->gamePlay.get()) {
        PlayCurrentLevel();
    } else if (atLevelEnd) {
        // The retry button is looked for only when no next-level button is shown, so one tap at
        // most is queued.
        if (TapWidget("NextLevelButton") || TapWidget("RetryButton")) finger_.Wait(kSettleFrames);
    }
}

// Must be called once per frame at the level end, since each call counts as a frame. A different
// machine means a different scene, which restarts the count.
bool AutoplayPlayer::CelebrationWatched(GameStatesControl& machine) {
    if (levelEndOf_.get() != &machine) {
        levelEndOf_ = &machine;
        levelEndFrames_ = 0;
        confettiSeen_ = false;
    }
    ++levelEndFrames_;
    const GameFlowEssemtials* flow = GameFlowEssemtials::instance.get();
    const engine::ParticleSystem* confetti = flow ? flow->confettiParticle.get() : nullptr;
    // Latched, so the answer stays true after the particles stop.
    if (confetti && confetti->isPlaying()) confettiSeen_ = true;
    // The limit is 12 * 60 = 720 calls, which is 12 seconds at 60 frames per second; it also ends
    // the wait when there is no confetti to see.
    return confettiSeen_ || levelEndFrames_ >= kCelebrationWaitLimitFrames;
}

// True means a tap was queued, not that the widget has reacted to it.
bool AutoplayPlayer::TapWidget(const char* objectName) {
    engine::SceneObject* widget = widgets_.Shown(objectName);
    if (!widget) return false;
    finger_.Tap(engine::RectTransform::ScreenRectOf(*widget).center());
    return true;
}

void AutoplayPlayer::PlanLevelOf(GameStatesControl& machine) {
    const int levelIndex = GameManagementMain::instance ? GameManagementMain::instance->levelIndex : 0;
    // Both the machine and the index are compared: retrying a level in a new scene keeps the index
    // but needs a fresh plan.
    if (plannedFor_.get() == &machine && plannedLevel_ == levelIndex) return;
    plannedFor_ = &machine;
    plannedLevel_ = levelIndex;
    steps_.clear();
    nextMove_ = 0;
    // The level is already noted as planned above, so this warning comes once for it and not on
    // every frame.
    if (levelIndex < 0 || levelIndex >= static_cast<int>(levels_.size())) {
        engine::Log::Warning("Autoplay: no level file for level index " + std::to_string(levelIndex));
        return;
    }
    if (!replay_.empty()) {
        TakeLoggedSteps(levelIndex);
        return;
    }
    planner_.Start(levels_[levelIndex]);
}

void AutoplayPlayer::TakeLoggedSteps(int levelIndex) {
    const puzzle::LevelData& level = levels_[levelIndex];
    if (nextLog_ >= replay_.size()) return;  // every log played: the player only watches
    const puzzle::MoveLog& log = replay_[nextLog_];
    // A log that does not match stays next in line. With logs for A and B and levels shown in the
    // order A, C, B, level C gets no steps and B still gets its own.
    if (log.levelFile != puzzle::LevelFileName(level)) {
        engine::Log::Warning("Replay: the next log is of " + log.levelFile + ", not of the level shown, " +
                             puzzle::LevelFileName(level));
        return;
    }
    ++nextLog_;
    std::string error;
    if (!puzzle::ReadSteps(log, level, steps_, error)) engine::Log::Warning("Replay: " + error);
}

// Moves the solver's answer into steps_ when it arrives. True does not promise any steps: an
// unsolved level leaves the list empty and PlayCurrentLevel then does nothing.
bool AutoplayPlayer::PlanReady() {
    if (!planner_.Pending()) return true;
    const std::optional<puzzle::LevelSolution> solution =
        planner_.TakeAnswer(planning_ == Planning::WaitBetweenFrames);
    if (!solution) return false;
    if (!solution->solved)
        engine::Log::Warning("Autoplay: the solver found no solution for " + levels_[plannedLevel_].fileName +
                             (solution->gaveUp ? " within its limit of arrangements" : ""));
    else
        for (const puzzle::ChunkMove& move : solution->moves) steps_.push_back({false, move});
    return true;
}

void AutoplayPlayer::PlayCurrentLevel() {
    // PlanReady has to come first, because it is what fills steps_ before the size is compared.
    if (!PlanReady() || nextMove_ >= steps_.size() || !ChunksAtRest()) return;
    const puzzle::LoggedStep& step = steps_[nextMove_++];
    if (!step.undo) {
        PerformMove(step.move);
    } else if (TapWidget("UndoButton")) {
        finger_.Wait(kSettleFrames);
        ++movesPerformed_;
    }
}

// Empty slots are skipped. Without level values nothing is known about the chunks, so the answer
// is no.
bool AutoplayPlayer::ChunksAtRest() const {
    if (!CurrentLevelValues::instance) return false;
    for (const auto& chunk : CurrentLevelValues::instance->icetileChunks)
        if (chunk && chunk->iceTileChunkStateCurrent != IceTileChunkState::Stationary) return false;
    return true;
}

void AutoplayPlayer::PerformMove(const puzzle::ChunkMove& move) {
    const puzzle::LevelData& level = levels_[plannedLevel_];
    CurrentLevelValues* current = CurrentLevelValues::instance.get();
    engine::Camera* camera = engine::Camera::main();
    PlayerRightLeftMovement* mover = PlayerRightLeftMovement::instance.get();
    // The same index is used for the level data and for the scene's chunks, so it must lie within
    // both lists.
    const bool known = move.chunk >= 0 && move.chunk < static_cast<int>(level.chunks.size()) && current &&
                       move.chunk < static_cast<int>(current->icetileChunks.size());
    IceTileChunk* chunk = known ? current->icetileChunks[move.chunk].get() : nullptr;
    LevelValuesHolder* holder = LevelValuesHolder::instance.get();
    engine::SceneObject* levelHolder =
        holder && plannedLevel_ < static_cast<int>(holder->levelValues.size())
            ? holder->levelValues[plannedLevel_].levelHolder.get()
            : nullptr;
    // The sensitivity is a divisor below, hence the test for zero.
    if (!chunk || !camera || !mover || !levelHolder || mover->dragSensitivity == 0.f) {
        engine::Log::Warning("Autoplay: the scene lacks what a move needs (chunk, camera, drag mover, level holder)");
        return;
    }

    // How far the chunk must travel, in the level's cells, then in the drag mover's space.
    const ChunkTYpe type = level.chunks[move.chunk].chunkType;
    const engine::Vector3 levelDelta = content::ToVector3(
        puzzle::LevelGeometry::ChunkCentre(level, type, level.RowOf(move.to), level.CollumnOf(move.to)) -
        puzzle::LevelGeometry::ChunkCentre(level, type, level.RowOf(move.from), level.CollumnOf(move.from)));
    // This is a displacement, not a place, so it is converted as a vector.
    const engine::Vector3 worldDelta = levelHolder->transform().TransformVector(levelDelta);
    engine::Transform* parent = chunk->transform().parent();
    const engine::Vector3 moverDelta = parent ? parent->InverseTransformVector(worldDelta) : worldDelta;

    const engine::Vector3 grip = camera->WorldToScreenPoint(chunk->transform().position());
    const engine::Vector2 from{grip.x, grip.y};
    engine::Vector2 to;
    if (mover->followPointerOnPlane) {
        // The chunk stays under the finger: the finger ends over the chunk's new place.
        const engine::Vector3 end = camera->WorldToScreenPoint(chunk->transform().position() + worldDelta);
        to = {end.x, end.y};
    } else {
        // The finger's travel in screen widths times the sensitivity moves the chunk.
        const float pixelsPerUnit = static_cast<float>(engine::Screen::width()) / mover->dragSensitivity;
        to = from + engine::Vector2{moverDelta.x, moverDelta.z} * pixelsPerUnit;
    }
    // 324 pixels at 18 per frame take 18 frames; 90 pixels would need 5 and are stretched to 12.
    const int frames = std::max(kMinimumDragFrames, static_cast<int>(std::ceil(engine::Vector2::Distance(from, to) / kFingerSpeed)));

    finger_.Press(from).Wait(kGripFrames);
    // Starts at 1 because the press is already at the start point; the last step has a fraction of
    // exactly 1 and lands on the target.
    for (int f = 1; f <= frames; ++f)
        finger_.Move(engine::Vector2::Lerp(from, to, static_cast<float>(f) / static_cast<float>(frames)));
    finger_.Wait(kHoldFrames).Release().Wait(kSettleFrames);
    ++movesPerformed_;
}
