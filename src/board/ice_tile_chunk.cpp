/*
 * Runs one draggable chunk of ice tiles as a small state machine stepped each tick. A click makes
 * it sink and search for free sockets under its units, a release sends it gliding to the last spot
 * found, and arrival reports the landing, fires the arrival action and lets it rise until it is
 * stationary. The sockets it claims and targetPos change together, so the chunk always heads for
 * the centre of the cells it holds.
 */
#include "board/ice_tile_chunk.h"

#include <algorithm>

#include "board/grids_of_tile_maker.h"
#include "board/highlight_block_system.h"
#include "board/ice_tile_socket.h"
#include "board/ice_tile_unit.h"
#include "board/level_board_model.h"
#include "board/path_finding_system_on_grid_tamrik.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/scene/transform.h"
#include "flow/current_level_values.h"
#include "input/input_mouse_system.h"
#include "input/player_right_left_movement.h"

namespace {
constexpr float kGlideSpeed = 2.f;          // world units per second
// Sinking runs three times as fast as rising: with sinkSpeed 1, a full sink takes a third of a
// second and a full rise one second.
constexpr float kSinkRateWhileHeld = 3.f;   // times sinkSpeed
// Squared distance, so the chunk counts as arrived within 0.00001 units of its target.
constexpr float kArrivedSqrDistance = 1e-10f;
}  // namespace

engine::Vector2 ChunkTYpeHalfExtent(ChunkTYpe type) {
    return {ChunkShapeTable::CellsX(type) * 0.5f, ChunkShapeTable::CellsZ(type) * 0.5f};
}

void IceTileChunk::OnStart() { actionOnChunkClickIn.Add(this, &IceTileChunk::SetChunkMoveLimits); }

void IceTileChunk::OnTick() { RuntimeFuntionBasedOnStates(); }

void IceTileChunk::InitialTasks() {
    // Set before the search, so that a chunk finding no free cells keeps its present place as its
    // target.
    targetPos = transform().position();
    SearchForDestination();
    CurrentLevelValues* level = CurrentLevelValues::instance.get();
    PathFindingSystemOnGridTamrik* search = level ? level->pathFindingSystemOnGridTamrik.get() : nullptr;
    if (!search) {
        engine::Log::Warning("IceTileChunk: no path search to run on arrival", this);
        return;
    }
    // Every menu idle prepares the chunks again; one subscription keeps it one search per arrival.
    actionOnTargetPosReach.Remove(search, &PathFindingSystemOnGridTamrik::PathFindPlease);
    actionOnTargetPosReach.Add(search, &PathFindingSystemOnGridTamrik::PathFindPlease);
}

// Listens for the touch ending only while this chunk is held; GetClickReleased removes the
// subscription, so releasing another chunk later does not move this one. The click action then
// sets the drag limits for this chunk's shape.
void IceTileChunk::GetItClicked() {
    sinking = true;
    ChangeTileChunkStateTo(IceTileChunkState::Searching);
    if (InputMouseSystem* input = InputMouseSystem::instance.get())
        input->actionTouchOut.Add(this, &IceTileChunk::GetClickReleased);
    actionOnChunkClickIn.Invoke();
}

void IceTileChunk::GetClickReleased() {
    headingToDestination = true;
    ChangeTileChunkStateTo(IceTileChunkState::HeadingToTarget);
    if (InputMouseSystem* input = InputMouseSystem::instance.get())
        input->actionTouchOut.Remove(this, &IceTileChunk::GetClickReleased);
    if (HighlightBlockSystem* highlight = HighlightBlockSystem::instance.get()) highlight->NoHighlight();
}

// Tells the chunk's own cells from those of others, since its own are marked occupied too.
bool IceTileChunk::Claims(const IceTileSocket* socket) const {
    return std::any_of(iceTileSocketsOccupied.begin(), iceTileSocketsOccupied.end(),
                       [socket](const engine::Handle<IceTileSocket>& s) { return s.get() == socket; });
}

// All or nothing: a single unit with no socket below it, or over a cell another chunk holds,
// empties the whole result.
std::vector<IceTileSocket*> IceTileChunk::AcceptableSocketsUnderUnits() const {
    std::vector<IceTileSocket*> accepted;
    for (const auto& unitHandle : iceTileUnitsInside) {
        IceTileUnit* unit = unitHandle.get();
        IceTileSocket* socket = unit ? unit->SearchedSocketForTargetting() : nullptr;
        if (!socket) return {};
        if (socket->GetSocketState() != IceTileSocketState::Empty && !Claims(socket)) return {};
        accepted.push_back(socket);
    }
    return accepted;
}

// Runs each tick while the chunk is held. When the spot underneath does not fit, it returns before
// changing anything, so the last good claim, target and highlight remain and a release there
// glides back to them.
void IceTileChunk::SearchForDestination() {
    // A chunk without units has no cells to claim, and no spot to average.
    if (iceTileUnitsInside.empty()) return;
    const std::vector<IceTileSocket*> accepted = AcceptableSocketsUnderUnits();
    if (accepted.size() < iceTileUnitsInside.size()) return;

    engine::Vector3 sum;
    for (IceTileSocket* socket : accepted) sum += socket->transform().position();
    // The average of the cell positions is the chunk's centre: two cells at x 1 and 2 give a
    // target x of 1.5.
    targetPos = sum / static_cast<float>(accepted.size());

    // Old cells are emptied before new ones are marked. In the other order, a cell in both sets,
    // as when a chunk shifts by one cell, would end up empty with the chunk on it.
    for (const auto& old : iceTileSocketsOccupied)
        if (IceTileSocket* socket = old.get()) socket->MakeSocketEmpty();
    iceTileSocketsOccupied.assign(accepted.begin(), accepted.end());
    for (IceTileSocket* socket : accepted) socket->MakeSocketOccupied();

    if (HighlightBlockSystem* highlight = HighlightBlockSystem::instance.get())
        highlight->HighlightAt(static_cast<int>(chunkTypeCurrent), targetPos);
}

// Sends the chunk to given sockets without a drag, claiming them as a search would but without
// checking that they are free; that is up to the caller.
void IceTileChunk::GlideOnto(const std::vector<IceTileSocket*>& sockets) {
    if (sockets.empty()) return;
    engine::Vector3 sum;
    for (IceTileSocket* socket : sockets) sum += socket->transform().position();
    for (const auto& old : iceTileSocketsOccupied)
        if (IceTileSocket* socket = old.get()) socket->MakeSocketEmpty();
    iceTileSocketsOccupied.assign(sockets.begin(), sockets.end());
    for (IceTileSocket* socket : sockets) socket->MakeSocketOccupied();
    targetPos = sum / static_cast<float>(sockets.size());
    // Barely under water, so that the rise on arrival ends the glide as it ends a release.
    sinkVal = std::max(sinkVal, 0.01f);
    ChangeTileChunkStateTo(IceTileChunkState::HeadingToTarget);
}

void IceTileChunk::SinkAndRaise() {
    engine::SceneObject* body = chunkObj.get();
    if (!body) return;
    // sinkVal runs from 0 at the surface to 1 fully sunk. At 0.25 the body sits a quarter of
    // sinkDepth down while sinking, but while raising its height comes from the curve read at
    // 0.75.
    const float y = raising ? curveRaise.Evaluate(1.f - sinkVal) * sinkDepth : -sinkDepth * sinkVal;
    body->transform().SetLocalPosition({0.f, y, 0.f});
}

// Keeps the chunk's edges inside a grid centred on zero. On a grid 6 cells wide, a chunk 2 cells
// wide may move its centre from -2 to 2.
void IceTileChunk::SetChunkMoveLimits() {
    CurrentLevelValues* level = CurrentLevelValues::instance.get();
    GridsOfTileMaker* grid = level ? level->gridsOfTileMaker.get() : nullptr;
    PlayerRightLeftMovement* mover = PlayerRightLeftMovement::instance.get();
    if (!grid || !mover) return;
    const float half = 0.5f * static_cast<float>(grid->widthHeight.x);
    const engine::Vector2 extent = ChunkTYpeHalfExtent(chunkTypeCurrent);
    mover->maxRightLeft = {-(half - extent.x), half - extent.x};
    mover->maxFrontBack = {-(half - extent.y), half - extent.y};
}

// Entering a state also arms the flag that its tick step tests, and that step clears the flag once
// its work is done.
void IceTileChunk::ChangeTileChunkStateTo(IceTileChunkState state) {
    iceTileChunkStateCurrent = state;
    switch (state) {
        case IceTileChunkState::Searching: sinking = true; break;
        case IceTileChunkState::HeadingToTarget: headingToDestination = true; break;
        case IceTileChunkState::Destined: raising = true; break;
        case IceTileChunkState::Stationary: break;
    }
}

void IceTileChunk::RuntimeFuntionBasedOnStates() {
    switch (iceTileChunkStateCurrent) {
        case IceTileChunkState::Stationary: break;
        case IceTileChunkState::Searching:
            SinkWhileHeld();
            SearchForDestination();
            break;
        case IceTileChunkState::HeadingToTarget: GlideToTarget(); break;
        case IceTileChunkState::Destined: RiseAfterArrival(); break;
    }
    // Runs in every state, after the step has updated sinkVal, so the body shows this tick's
    // depth.
    SinkAndRaise();
}

void IceTileChunk::SinkWhileHeld() {
    if (sinkVal < 1.f && sinking) {
        sinkVal += engine::Time::deltaTime() * sinkSpeed * kSinkRateWhileHeld;
        if (sinkVal >= 1.f) {
            sinking = false;
            sinkVal = 1.f;
        }
    }
}

void IceTileChunk::GlideToTarget() {
    engine::Transform& t = transform();
    // MoveTowards does not overshoot, so the last step lands on the target and the arrival test
    // below can pass at any frame rate.
    t.SetPosition(engine::Vector3::MoveTowards(t.position(), targetPos, kGlideSpeed * engine::Time::deltaTime()));
    if ((t.position() - targetPos).sqrMagnitude() < kArrivedSqrDistance && headingToDestination) {
        // The model hears of the landing before the search it starts: a move that links the
        // board is counted before the boat rows.
        if (LevelBoardModel* model = LevelBoardModel::instance.get()) model->ChunkLanded(*this);
        actionOnTargetPosReach.Invoke();
        // Comes after the action, so its subscribers still see the chunk as HeadingToTarget.
        ChangeTileChunkStateTo(IceTileChunkState::Destined);
        headingToDestination = false;
    }
}

void IceTileChunk::RiseAfterArrival() {
    // A chunk that arrives with sinkVal at 0 never gets past this test to become Stationary, which
    // is why GlideOnto starts from at least 0.01.
    if (sinkVal > 0.f && raising) {
        sinkVal -= engine::Time::deltaTime() * sinkSpeed;
        if (sinkVal <= 0.f) {
            raising = false;
            sinkVal = 0.f;
            ChangeTileChunkStateTo(IceTileChunkState::Stationary);
        }
    }
}
