#pragma once
#include "engine/core/resources.h"

namespace content {

// The designer's socket: an IceTileSocket on a water tile, with the dark fill a blocked cell
// shows while the level is edited.
class IceTileSocketTemplate {
public:
    static constexpr const char* kName = "IceTileSocket";
    static engine::TemplateObject Make();
};

}  // namespace content
