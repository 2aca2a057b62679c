/*
 * Bobs the iceberg model by feeding eased-move progress into a height curve; x and z are held at
 * local 0.
 */
#include "rescue/bear_base_iceberg.h"

#include "rescue/eased_move.h"

namespace {
constexpr float kBobSpeed = 0.5f;
}

void BearBaseIceberg::StartUpDownSwing() {
    EasedMove::Start(*this, kBobSpeed, [this](float f) { UpDownSwingByCurve(f); });
}

void BearBaseIceberg::UpDownSwingByCurve(float f) {
    if (!bearBaseObj) return;
    bearBaseObj->transform().SetLocalPosition({0.f, ac.Evaluate(f) * upDownVal, 0.f});
}
