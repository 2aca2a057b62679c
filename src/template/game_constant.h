#pragma once

namespace Orvane::Toolset {

struct GameConstant {
    static constexpr const char* GAME_NAME = "Bear Rescue";
    // The game manager ticks before ordinary components (0).
    static constexpr int EXECUTION_ORDER_GAME_MANAGER = -10000;
};

}  // namespace Orvane::Toolset
