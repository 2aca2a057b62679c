/*
 * Hands a 0 to 1 transition to the smooth-value pool and reports whether a pool was there to take
 * it; without one, neither callback is called.
 */
#include "rescue/eased_move.h"

#include <utility>

#include "engine/core/handle.h"
#include "engine/log/log.h"
#include "engine/scene/component.h"
#include "flow/smooth_gain_values_manager.h"

bool EasedMove::Start(engine::Component& owner, float speed, std::function<void(float)> apply,
                      std::function<void()> complete) {
    SmoothGainValuesManager* pool = SmoothGainValuesManager::instance.get();
    if (!pool) {
        engine::Log::Error(owner.gameObject().name + ": no SmoothGainValuesManager in the scene; it does not move");
        return false;
    }
    // The handle lets each step notice that the owner is gone. The completion callback has no such
    // check, so it must not depend on the owner.
    engine::Handle<engine::Component> alive = &owner;
    pool->TransitionValueSetTo(
        0.f, 1.f, nullptr,
        [alive, apply = std::move(apply)](float f) {
            if (alive) apply(f);
        },
        std::move(complete), speed, 0.f, 0.f);
    return true;
}
