#include "core/delay/delay_instance.h"

#include "core/batched_update/batched_update.h"
#include "engine/core/time.h"
#include "engine/log/log.h"

namespace com::velmor::core {

DelayInstance::DelayInstance(float delay, bool cancelOnSceneLoad, OnProgressionCallback OnProgression,
                             OnDelayEndCallback OnDelayEnd) {
    Initialization(delay, cancelOnSceneLoad, std::move(OnProgression), std::move(OnDelayEnd));
}

void DelayInstance::Initialization(float delay, bool cancelOnSceneLoad, OnProgressionCallback OnProgression,
                                   OnDelayEndCallback OnDelayEnd) {
    _remainingDelay = delay;
    _delay = delay;
    _cancelOnSceneLoad = cancelOnSceneLoad;
    _OnProgression = std::move(OnProgression);
    _OnDelayEnd = std::move(OnDelayEnd);
    _isRunning = Register();
}

bool DelayInstance::Register() {
    BatchedUpdate* service = BatchedUpdate::Instance.get();
    if (!service) {
        engine::Log::Error("A delay can't run: the BatchedUpdate service has not been created");
        return false;
    }
    service->RegisterToBatchedUpdate(this, 1);
    return true;
}

void DelayInstance::Unregister() {
    if (BatchedUpdate* service = BatchedUpdate::Instance.get()) service->UnregisterFromBatchedUpdate(this);
}

void DelayInstance::ForceUnregister() {
    _isRunning = false;
    Unregister();
}

void DelayInstance::OnBatchedUpdate() {
    _remainingDelay -= engine::Time::deltaTime();
    // A delay of zero or less has nothing left to run from its first step.
    if (_OnProgression) _OnProgression(_delay > 0.f ? _remainingDelay / _delay : 0.f);
    if (_remainingDelay > 0.f) return;
    // The removal waits for the next tick anyway; taking it first means an end callback that
    // fails cannot leave the delay ending again on every later tick.
    _isRunning = false;
    Unregister();
    if (_OnDelayEnd) _OnDelayEnd();
}

}  // namespace com::velmor::core
