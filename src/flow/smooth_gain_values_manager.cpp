/*
 * Hands transition requests to pooled SmoothGainAValue members so that several eased values can
 * run at once. A request goes to the first member whose transitionRunning is false; if there is
 * none, AddPoolMember builds one under this object and that member takes it. Callers supply
 * callbacks and get no reference to the member. Pressing T runs a logging transition through the
 * same path.
 */
#include "flow/smooth_gain_values_manager.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/statics.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "flow/general_decimal_text.h"

engine::Handle<SmoothGainValuesManager> SmoothGainValuesManager::instance;
ENGINE_STATIC_RESET({ SmoothGainValuesManager::instance = nullptr; });

void SmoothGainValuesManager::OnCreate() {
    instance = this;
    debugStart_ = [] { engine::Log::Info("Started"); };
    debugRun_ = [](float v) { engine::Log::Info("Running " + GeneralDecimalText(v)); };
    debugComplete_ = [] { engine::Log::Info("Completed"); };
}

void SmoothGainValuesManager::OnTick() {
    if (engine::Input::GetKeyDown(engine::KeyCode::T)) StartDebugTransition();
}

void SmoothGainValuesManager::StartDebugTransition() {
    // Goes from 0 to 5 at speed 1, so it takes about one second and logs its start, its steps and
    // its end.
    TransitionValueSetTo(0.f, 5.f, debugStart_, debugRun_, debugComplete_, 1.f, 0.f, 0.f);
}

void SmoothGainValuesManager::TransitionValueSetTo(float fromValue, float tarValue, SmoothGainAValue::Callback start,
                                                   SmoothGainAValue::ValueCallback run,
                                                   SmoothGainAValue::Callback complete, float speed, float delay,
                                                   float progression) {
    for (const auto& member : smoothGainValuesList) {
        // Empty handles are skipped. A chosen member sets transitionRunning at once, so two
        // requests made in the same frame get different members.
        if (member && !member->transitionRunning) {
            // The callbacks are moved only on the path that returns, so they are still intact for
            // the new member below the loop.
            member->TransitionValueSetTo(fromValue, tarValue, std::move(start), std::move(run), std::move(complete),
                                         speed, delay, progression);
            return;
        }
    }
    AddPoolMember()->TransitionValueSetTo(fromValue, tarValue, std::move(start), std::move(run),
                                          std::move(complete), speed, delay, progression);
}

SmoothGainAValue* SmoothGainValuesManager::AddPoolMember() {
    engine::Transform& own = transform();
    engine::SceneObject* copy = nullptr;
    // A missing template doesn't fail the request: a plain child object is created here and
    // receives its component further down.
    if (smoothGainAValue) {
        copy = engine::Engine::Current().Instantiate(smoothGainAValue, own.position(), own.rotation(), &own);
    } else {
        engine::Log::Warning("SmoothGainValuesManager has no smoothGainAValue template; adding a plain pool member");
        copy = engine::SceneObject::Create("SmoothGainAValue", &gameObject());
        copy->transform().SetPositionAndRotation(own.position(), own.rotation());
    }
    // The true argument includes inactive objects in the search, so a component on a disabled
    // child of the copy is found instead of a second one being added.
    SmoothGainAValue* member = copy->GetComponentInChildren<SmoothGainAValue>(true);
    if (!member) {
        engine::Log::Warning("The smoothGainAValue template \"" + smoothGainAValue.name +
                             "\" carries no SmoothGainAValue; adding one to the copy");
        member = copy->AddComponent<SmoothGainAValue>();
    }
    // Listed before it is returned, so later requests can reuse it once its transition has ended.
    smoothGainValuesList.push_back(member);
    return member;
}
