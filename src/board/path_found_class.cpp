/*
 * Grows walks from the owner's start socket by replacing a branch in its pathsFound list with one
 * longer copy per open neighbour. A branch with no such neighbour stays listed as a finished walk,
 * so repeated growth leaves every walk that never revisits a socket, unless the budget ends it
 * first.
 */
#include "board/path_found_class.h"

#include <algorithm>
#include <memory>
#include <string>

#include "board/ice_tile_socket.h"
#include "board/path_finding_system_on_grid_tamrik.h"
#include "engine/log/log.h"

namespace {
// Indexed by the value of SocketSide, so the order must match that enum.
constexpr const char* kNewBranchLine[kSocketSideCount] = {"NewBranchFront", "NewBranchRight", "NewBranchLeft",
                                                          "NewBranchBack"};
}

std::string PathFoundClass::NewBranchLine(SocketSide side, int count) {
    return kNewBranchLine[static_cast<int>(side)] + std::to_string(count);
}

PathFoundClass::PathFoundClass(PathFindingSystemOnGridTamrik* owner) : pathFindingSystemOnGridTamrik(owner) {
    AssignASocket(owner->socketStart.get());
}

void PathFoundClass::AssignASocket(IceTileSocket* s) {
    pathSocketsIndices.push_back(s->gridIndex);
    // Must run before currentSocket is overwritten; the first socket leaves lastSocket unset.
    if (currentSocket) lastSocket = currentSocket;
    currentSocket = s;
}

// The copy has no owner until SearchNextSocket sets it; the list's shared_ptr keeps the returned
// pointer valid.
PathFoundClass* PathFoundClass::CreatAnInstanceLikeThis() {
    auto copy = std::make_shared<PathFoundClass>();
    copy->pathSocketsIndices = pathSocketsIndices;
    copy->lastSocket = lastSocket;
    copy->currentSocket = currentSocket;
    pathFindingSystemOnGridTamrik->pathsFound.push_back(copy);
    return copy.get();
}

bool PathFoundClass::SearchNextSocket() {
    PathFindingSystemOnGridTamrik* owner = pathFindingSystemOnGridTamrik.get();
    if (!owner || !currentSocket) return false;
    // Numbers copies, not sides: with only right and left open, the lines are NewBranchRight0 and
    // NewBranchLeft1.
    int count = 0;
    for (int side = 0; side < kSocketSideCount; ++side) {
        IceTileSocket* n = currentSocket->Neighbour(static_cast<SocketSide>(side));
        const bool qualifies = n && n->SocketEmptyOrNot() && n != lastSocket.get() &&
                               std::find(pathSocketsIndices.begin(), pathSocketsIndices.end(), n->gridIndex) ==
                                   pathSocketsIndices.end();
        if (!qualifies) continue;
        // Copies already made stay listed beside this branch, so false here does not mean the walk
        // is finished.
        if (!owner->CountNewBranch()) return false;
        PathFoundClass* copy = CreatAnInstanceLikeThis();
        copy->pathFindingSystemOnGridTamrik = owner;
        copy->AssignASocket(n);
        if (engine::Log::DebugEnabled()) engine::Log::Debug(NewBranchLine(static_cast<SocketSide>(side), count));
        ++count;
    }
    if (count == 0) return false;
    // The caller holds this branch, so leaving the list does not end it.
    auto& list = owner->pathsFound;
    // Later entries slide down one place: growing A twice turns [A, B] into [B, A1, A2].
    const auto self = std::find_if(list.begin(), list.end(), [this](const auto& b) { return b.get() == this; });
    if (self != list.end()) list.erase(self);
    return true;
}
