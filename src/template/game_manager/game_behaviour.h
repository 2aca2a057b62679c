#pragma once
#include "engine/core/handle.h"
#include "template/game_event/game_event_listener.h"

namespace Orvane::Toolset {

class GameManager;

// A component that hears the game manager's four moments through the overrides below.
class GameBehaviour : public GameEvent::GameEventListener {
public:
    bool IsRegistered() const { return isRegistered_; }

    void OnEnable() override;
    void OnDisable() override;

    virtual void OnSceneLoaded() {}
    virtual void OnDataLoaded() {}
    virtual void OnLevelStarted() {}
    virtual void OnLevelEnded() {}

protected:
    GameManager* gameManager() const;
    engine::Handle<GameManager> _gameManager;

private:
    bool isRegistered_ = false;
};

}  // namespace Orvane::Toolset
