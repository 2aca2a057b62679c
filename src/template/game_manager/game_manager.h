#pragma once
#include <functional>

#include "core/scenes/scene_reference.h"
#include "engine/core/handle.h"
#include "template/game_constant.h"
#include "template/game_event/game_event.h"
#include "template/game_manager/level_data_manager.h"

namespace Orvane::Toolset {

// The process-wide manager of the game template: made from the "GameManager" template before
// the first scene, it owns the level data and announces data loaded and scene loaded.
class GameManager : public GameEvent::GameEventListener {
public:
    static constexpr const char* kTemplateName = "GameManager";

    static engine::Handle<GameManager> Instance;

    // Designer-set in the template.
    engine::Handle<LevelDataManager> _levelDataManager;
    engine::Handle<GameEvent::GameEvent> _OnDataLoadedEvent;
    engine::Handle<GameEvent::GameEvent> _OnSceneLoadedEvent;
    engine::Handle<GameEvent::GameEvent> _OnLevelStartedEvent;
    engine::Handle<GameEvent::GameEvent> _OnLevelEndedEvent;

    LevelDataManager* LevelDataManagerReference() const { return _levelDataManager.get(); }
    GameEvent::GameEvent* OnDataLoadedEvent() const { return _OnDataLoadedEvent.get(); }
    GameEvent::GameEvent* OnSceneLoadedEvent() const { return _OnSceneLoadedEvent.get(); }
    GameEvent::GameEvent* OnLevelStartedEvent() const { return _OnLevelStartedEvent.get(); }
    GameEvent::GameEvent* OnLevelEndedEvent() const { return _OnLevelEndedEvent.get(); }

    // Run once at start-up, before the first scene.
    static void OnGameStart();
    // A delay of exactly -1 means 0.1 s.
    void LoadScene(const com::velmor::core::SceneReference& sceneReference, std::function<void()> OnSceneLoaded,
                   float initialDelayToInvokeOnSceneLoaded);

    int TickPriority() const override { return GameConstant::EXECUTION_ORDER_GAME_MANAGER; }
    void OnCreate() override;

private:
    static void Raise(const engine::Handle<GameEvent::GameEvent>& event, const char* which);
};

}  // namespace Orvane::Toolset
