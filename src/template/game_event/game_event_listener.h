#pragma once
#include "engine/scene/component.h"

namespace Orvane::Toolset::GameEvent {

// The identity under which a component listens to game events: two listeners are the same
// when they are the same object.
class GameEventListener : public engine::Component {};

}  // namespace Orvane::Toolset::GameEvent
