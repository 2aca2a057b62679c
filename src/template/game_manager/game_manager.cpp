/*
 * Creates the game manager at start-up and turns finished loading into game events. OnGameStart
 * instantiates the template and starts its level data, while later scene changes go through
 * LoadScene. Both pass on callbacks that hold a handle to the manager and check it before touching
 * its events.
 */
#include "template/game_manager/game_manager.h"

#include "engine/core/engine.h"
#include "engine/core/statics.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"

namespace Orvane::Toolset {

engine::Handle<GameManager> GameManager::Instance;
ENGINE_STATIC_RESET({ GameManager::Instance = nullptr; });

void GameManager::OnCreate() {
    // A second manager destroys its own object and leaves Instance with the first.
    if (Instance && Instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    gameObject().KeepAlive();
}

void GameManager::Raise(const engine::Handle<GameEvent::GameEvent>& event, const char* which) {
    if (event) event->Raise();
    else engine::Log::Warning(std::string("GameManager: no ") + which + " event is set in the template");
}

void GameManager::OnGameStart() {
    const engine::TemplateObject made = engine::Engine::Current().resources().LoadTemplate(kTemplateName);
    if (!made) {
        engine::Log::Error(std::string("GameManager: the \"") + kTemplateName + "\" template is missing from the resources");
        return;
    }
    engine::SceneObject* root = engine::Instantiate(made);
    GameManager* manager = root ? root->GetComponent<GameManager>() : nullptr;
    if (!manager || !manager->_levelDataManager) {
        engine::Log::Error(std::string("GameManager: the \"") + kTemplateName +
                           "\" template has no game manager with its level data");
        return;
    }
    // Initialization runs this callback before it returns, so both events are raised within
    // OnGameStart, data loaded first.
    engine::Handle<GameManager> self = manager;
    manager->_levelDataManager->Initialization([self] {
        if (!self) return;
        Raise(self->_OnDataLoadedEvent, "data-loaded");
        Raise(self->_OnSceneLoadedEvent, "scene-loaded");
    });
}

void GameManager::LoadScene(const com::velmor::core::SceneReference& sceneReference,
                            std::function<void()> OnSceneLoaded, float initialDelayToInvokeOnSceneLoaded) {
    // Only exactly -1 selects the default: 0 stays 0, and -0.5 is passed on as it is.
    const float delay = initialDelayToInvokeOnSceneLoaded == -1.f ? 0.1f : initialDelayToInvokeOnSceneLoaded;
    engine::Handle<GameManager> self = this;
    sceneReference.LoadScene(
        nullptr,
        [self, OnSceneLoaded = std::move(OnSceneLoaded)] {
            // If the manager is gone only the event is skipped; the caller's callback still runs.
            if (self) Raise(self->_OnSceneLoadedEvent, "scene-loaded");
            if (OnSceneLoaded) OnSceneLoaded();
        },
        1.f, delay);
}

}  // namespace Orvane::Toolset
