#pragma once
#include <functional>

namespace engine {
class Component;
}

// A move of the rescue run: a value eased from 0 to 1 over 1/speed seconds by the scene's
// smooth-value pool, applied each frame while `owner` lives.
class EasedMove {
public:
    // False (with an error line) when the scene has no smooth-value pool.
    static bool Start(engine::Component& owner, float speed, std::function<void(float)> apply,
                      std::function<void()> complete = {});
};
