#include "rescue/bear_base_iceberg.h"

#include "engine/log/log.h"
#include "flow/smooth_gain_values_manager.h"

namespace {
constexpr float kBobSpeed = 0.5f;
}

void BearBaseIceberg::StartUpDownSwing() {
    SmoothGainValuesManager* pool = SmoothGainValuesManager::instance.get();
    if (!pool) {
        engine::Log::Error("BearBaseIceberg: no SmoothGainValuesManager in the scene; no bob");
        return;
    }
    engine::Handle<BearBaseIceberg> self = this;
    pool->TransitionValueSetTo(
        0.f, 1.f, nullptr,
        [self](float f) {
            if (self) self->UpDownSwingByCurve(f);
        },
        nullptr, kBobSpeed, 0.f, 0.f);
}

void BearBaseIceberg::UpDownSwingByCurve(float f) {
    if (!bearBaseObj) return;
    bearBaseObj->transform().SetLocalPosition({0.f, ac.Evaluate(f) * upDownVal, 0.f});
}
