#pragma once
#include <memory>
#include <vector>

#include "core/delay/delay_instance.h"
#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace com::velmor::core {

// Runs timed delays without a routine each: every delay is a handler of the batched update.
class CentralDelay : public engine::Component {
public:
    using DelayInstance = core::DelayInstance;

    static constexpr int kTickPriority = -99900;
    static engine::Handle<CentralDelay> Instance;
    // The process-wide service, kept across scene loads, with the batched update it runs on.
    static void CreateSingletonReference();

    std::shared_ptr<DelayInstance> SetDelay(float delay, bool cancelOnSceneLoad, OnProgressionCallback OnProgression,
                                            OnDelayEndCallback OnDelayEnd);
    // Every delay made here, ended ones too, until a scene unload cancels it.
    const std::vector<std::shared_ptr<DelayInstance>>& ListOfDelayInstance() const { return _listOfDelayInstance; }

    int TickPriority() const override { return kTickPriority; }
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnSceneUnloaded(engine::SceneInfo scene);
    // A scene unload drops every handler of the batched update; delays that are not to be
    // cancelled come back so that they still run to their end.
    void RegisterRunningDelaysAgain();

    std::vector<std::shared_ptr<DelayInstance>> _listOfDelayInstance;
};

}  // namespace com::velmor::core
