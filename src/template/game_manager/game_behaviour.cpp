/*
 * Ties a component to the game manager's four events for as long as it is enabled. Enabling
 * registers one response per event, keyed by the component itself; disabling withdraws them under
 * the same key, and isRegistered_ keeps the two in step.
 */
#include "template/game_manager/game_behaviour.h"

#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "template/game_manager/game_manager.h"

namespace Orvane::Toolset {

GameManager* GameBehaviour::gameManager() const { return _gameManager.get(); }

void GameBehaviour::OnEnable() {
    if (isRegistered_) return;
    // Fetched anew at each registration; the handle is kept so that OnDisable withdraws from the
    // same manager.
    _gameManager = GameManager::Instance;
    GameManager* manager = _gameManager.get();
    if (!manager) {
        engine::Log::Warning("GameBehaviour on " + gameObject().name + ": there is no game manager to listen to");
        return;
    }
    // Set only once a manager was found, so a failed attempt is tried again at the next enabling.
    isRegistered_ = true;
    const std::pair<GameEvent::GameEvent*, void (GameBehaviour::*)()> events[] = {
        {manager->OnSceneLoadedEvent(), &GameBehaviour::OnSceneLoaded},
        {manager->OnDataLoadedEvent(), &GameBehaviour::OnDataLoaded},
        {manager->OnLevelStartedEvent(), &GameBehaviour::OnLevelStarted},
        {manager->OnLevelEndedEvent(), &GameBehaviour::OnLevelEnded}};
    // The hooks are virtual, so the call through the member pointer reaches the subclass's
    // override.
    for (const auto& [event, hook] : events)
        if (event) event->RegisterEvent(this, [this, call = hook] { (this->*call)(); });
}

void GameBehaviour::OnDisable() {
    if (!isRegistered_) return;
    // Cleared, so enabling the behaviour again registers it again.
    isRegistered_ = false;
    GameManager* manager = _gameManager.get();
    if (!manager) return;
    for (GameEvent::GameEvent* event : {manager->OnSceneLoadedEvent(), manager->OnDataLoadedEvent(),
                                        manager->OnLevelStartedEvent(), manager->OnLevelEndedEvent()})
        if (event) event->UnregisterEvent(this);
}

}  // namespace Orvane::Toolset
