#pragma once
#include <functional>

#include "core/batched_update/i_batched_update_handler.h"

namespace com::velmor::core {

using OnProgressionCallback = std::function<void(float)>;
using OnDelayEndCallback = std::function<void()>;

// One timed delay, stepped by the batched update every tick in scaled game time.
class DelayInstance : public IBatchedUpdateHandler {
public:
    // Starts at once: registers with the batched update at interval 1.
    DelayInstance(float delay, bool cancelOnSceneLoad, OnProgressionCallback OnProgression,
                  OnDelayEndCallback OnDelayEnd);

    bool CancelOnSceneLoad() const { return _cancelOnSceneLoad; }
    // True until it has ended or was cancelled.
    bool IsRunning() const { return _isRunning; }
    float RemainingDelay() const { return _remainingDelay; }

    // Stops the delay without calling its end.
    void ForceUnregister();
    void OnBatchedUpdate() override;

private:
    friend class CentralDelay;
    void Initialization(float delay, bool cancelOnSceneLoad, OnProgressionCallback OnProgression,
                        OnDelayEndCallback OnDelayEnd);
    bool Register();
    void Unregister();

    bool _cancelOnSceneLoad = false;
    float _remainingDelay = 0.f;
    float _delay = 0.f;
    OnProgressionCallback _OnProgression;
    OnDelayEndCallback _OnDelayEnd;
    bool _isRunning = false;
};

}  // namespace com::velmor::core
