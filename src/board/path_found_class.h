#pragma once
#include <string>
#include <vector>

#include "engine/core/handle.h"

class IceTileSocket;
class PathFindingSystemOnGridTamrik;
enum class SocketSide : int;

// One walk of the full enumeration (a branch): the grid indices from the start socket onward.
class PathFoundClass {
public:
    std::vector<int> pathSocketsIndices;
    engine::Handle<IceTileSocket> lastSocket;
    engine::Handle<IceTileSocket> currentSocket;
    engine::Handle<PathFindingSystemOnGridTamrik> pathFindingSystemOnGridTamrik;

    PathFoundClass() = default;
    // The root branch: holds only the owner's start socket.
    explicit PathFoundClass(PathFindingSystemOnGridTamrik* owner);

    void AssignASocket(IceTileSocket* s);
    // A copy appended at once to the end of the owner's list.
    PathFoundClass* CreatAnInstanceLikeThis();
    // Grows by one socket in every open direction; true when at least one copy was made.
    bool SearchNextSocket();

    // The debug line of a copy made towards `side`, the `count`th of its growth.
    static std::string NewBranchLine(SocketSide side, int count);
};
