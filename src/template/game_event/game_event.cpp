/*
 * Keeps an event's responses in two containers that must agree: a list that gives the calling
 * order, and a map from a listener's address to the same shared response. Registering and
 * withdrawing change both, while raising walks a copy of the list so that callbacks may change it.
 * Entries of destroyed listeners stay until the next registration clears them; until then the
 * handle inside a response tells a dead listener from a live one.
 */
#include "template/game_event/game_event.h"

#include <algorithm>

#include "core/console/core_console.h"

namespace Orvane::Toolset::GameEvent {

using com::velmor::coreconsole::ConfiguretionFileID;
using com::velmor::coreconsole::CoreConsole;

// hasCallback_ is read before the body moves the callback away. An empty callback still makes a
// registered response, which Raise skips.
GameEvent::GameEventResponse::GameEventResponse(GameEventListener* listener, std::function<void()> callback)
    : listener_(listener), identity_(listener), hasCallback_(static_cast<bool>(callback)) {
    // Gated by the listener: a destroyed listener is not called.
    if (hasCallback_) response_.Add(std::move(callback), listener);
}

// The address alone is not enough, since a new object may reuse it, so the handle must also still
// be alive.
bool GameEvent::GameEventResponse::IsSameGameEventListener(const GameEventListener* gameEventListener) const {
    return gameEventListener && identity_ == gameEventListener && listener_;
}

void GameEvent::DropDestroyedListeners() {
    for (auto it = _trackerForGameEventListener.begin(); it != _trackerForGameEventListener.end();) {
        if (it->second->GameEventListenerReference()) {
            ++it;
            continue;
        }
        // The list goes first, while the map entry still holds the pointer to compare with.
        std::erase(_listOfGameEventResponse, it->second);
        it = _trackerForGameEventListener.erase(it);
    }
}

bool GameEvent::IsRegistered(const GameEventListener* gameEventListener) const {
    auto it = _trackerForGameEventListener.find(gameEventListener);
    return it != _trackerForGameEventListener.end() && it->second->IsSameGameEventListener(gameEventListener);
}

void GameEvent::RegisterEvent(GameEventListener* gameEventListener, std::function<void()> gameEventResponse) {
    if (!gameEventListener) return;
    // Must precede the duplicate check, or a dead entry at a reused address would make the new
    // listener look registered.
    DropDestroyedListeners();
    if (_trackerForGameEventListener.contains(gameEventListener)) return;
    auto response = std::make_shared<GameEventResponse>(gameEventListener, std::move(gameEventResponse));
    _listOfGameEventResponse.push_back(response);
    _trackerForGameEventListener.emplace(gameEventListener, std::move(response));
}

void GameEvent::UnregisterEvent(GameEventListener* gameEventListener) {
    auto it = _trackerForGameEventListener.find(gameEventListener);
    if (it == _trackerForGameEventListener.end()) return;
    // The very response object, not an equal one.
    auto at = std::find(_listOfGameEventResponse.begin(), _listOfGameEventResponse.end(), it->second);
    if (at != _listOfGameEventResponse.end()) _listOfGameEventResponse.erase(at);
    _trackerForGameEventListener.erase(it);
}

void GameEvent::Raise() {
    CoreConsole::Log("EventRaised = " + name, ConfiguretionFileID::GameEvent);
    // Newest first. A response withdrawn by an earlier callback of this raise is not called,
    // and one registered during it waits for the next raise.
    const std::vector<std::shared_ptr<GameEventResponse>> snapshot = _listOfGameEventResponse;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        const GameEventResponse& response = **it;
        if (!response.HasCallback()) continue;
        if (std::find(_listOfGameEventResponse.begin(), _listOfGameEventResponse.end(), *it) ==
            _listOfGameEventResponse.end())
            continue;
        // The snapshot shares ownership, so a response outlives its own callback even when that
        // callback withdraws it.
        response.GameEventResponseReference().Invoke();
    }
}

}  // namespace Orvane::Toolset::GameEvent
