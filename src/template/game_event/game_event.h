#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/action_list.h"
#include "engine/core/data_asset.h"
#include "engine/core/handle.h"
#include "template/game_event/game_event_listener.h"

namespace Orvane::Toolset::GameEvent {

// A data-asset event: each listener object registers one response, keyed by itself, so it can
// withdraw by naming itself. Raising calls the newest registration first.
class GameEvent : public engine::DataAsset {
public:
    class GameEventResponse {
    public:
        GameEventResponse(GameEventListener* listener, std::function<void()> callback);
        GameEventListener* GameEventListenerReference() const { return listener_.get(); }
        const engine::ActionList<>& GameEventResponseReference() const { return response_; }
        bool IsSameGameEventListener(const GameEventListener* gameEventListener) const;
        bool HasCallback() const { return hasCallback_; }

    private:
        engine::Handle<GameEventListener> listener_;
        const void* identity_;
        engine::ActionList<> response_;
        bool hasCallback_;
    };

    // A listener already registered keeps its first response; the new callback is dropped.
    void RegisterEvent(GameEventListener* gameEventListener, std::function<void()> gameEventResponse);
    void UnregisterEvent(GameEventListener* gameEventListener);
    void Raise();

    int ResponseCount() const { return static_cast<int>(_listOfGameEventResponse.size()); }
    bool IsRegistered(const GameEventListener* gameEventListener) const;

private:
    // Forgets the responses of listeners that were destroyed without withdrawing, so a new
    // object at a freed address is a new listener.
    void DropDestroyedListeners();

    std::vector<std::shared_ptr<GameEventResponse>> _listOfGameEventResponse;
    std::map<const void*, std::shared_ptr<GameEventResponse>> _trackerForGameEventListener;
};

}  // namespace Orvane::Toolset::GameEvent
