/*
 * Creates delays and holds them by shared ownership while the batched update steps them. A scene
 * unload cancels those marked for it and removes them from the list; when the batched update
 * reports dropped handlers, the other running delays register again. The batched update must exist
 * before this component is created, or the second subscription is skipped.
 */
#include "core/delay/central_delay.h"

#include <algorithm>

#include "core/batched_update/batched_update.h"
#include "core/kept_alive_service.h"
#include "engine/core/statics.h"
#include "engine/scene/scene_manager.h"

namespace com::velmor::core {

engine::Handle<CentralDelay> CentralDelay::Instance;
ENGINE_STATIC_RESET({ com::velmor::core::CentralDelay::Instance = nullptr; });

void CentralDelay::CreateSingletonReference() {
    BatchedUpdate::CreateSingletonReference();
    CreateKeptAliveService(Instance, "CentralDelay");
}

void CentralDelay::OnCreate() {
    engine::SceneManager::Current().sceneUnloaded.Add(this, &CentralDelay::OnSceneUnloaded);
    if (BatchedUpdate* service = BatchedUpdate::Instance.get())
        service->actionOnHandlersDropped.Add(this, &CentralDelay::RegisterRunningDelaysAgain);
}

void CentralDelay::OnDestroy() {
    engine::SceneManager::Current().sceneUnloaded.Remove(this, &CentralDelay::OnSceneUnloaded);
    if (BatchedUpdate* service = BatchedUpdate::Instance.get())
        service->actionOnHandlersDropped.Remove(this, &CentralDelay::RegisterRunningDelaysAgain);
}

std::shared_ptr<DelayInstance> CentralDelay::SetDelay(float delay, bool cancelOnSceneLoad,
                                                      OnProgressionCallback OnProgression,
                                                      OnDelayEndCallback OnDelayEnd) {
    // Construction already registers the delay by raw pointer with the batched update, so the
    // list's shared pointer keeps it alive even if the caller drops the result.
    auto instance =
        std::make_shared<DelayInstance>(delay, cancelOnSceneLoad, std::move(OnProgression), std::move(OnDelayEnd));
    _listOfDelayInstance.push_back(instance);
    return instance;
}

void CentralDelay::OnSceneUnloaded(engine::SceneInfo) {
    // Matches are gathered first because erasing from the list while iterating over it would
    // invalidate the iterators.
    std::vector<std::shared_ptr<DelayInstance>> cancelled;
    for (const auto& delay : _listOfDelayInstance)
        if (delay->CancelOnSceneLoad()) cancelled.push_back(delay);
    for (const auto& delay : cancelled) {
        delay->ForceUnregister();
        std::erase(_listOfDelayInstance, delay);
    }
}

void CentralDelay::RegisterRunningDelaysAgain() {
    for (const auto& delay : _listOfDelayInstance)
        if (delay->IsRunning() && !delay->CancelOnSceneLoad()) delay->Register();
}

}  // namespace com::velmor::core
