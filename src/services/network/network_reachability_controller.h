/*
 * Lets other code wait for the network to come or go without polling for itself. Callers hand over
 * a callback and choose whether a state that already holds counts and whether the callback
 * repeats; the lists are then run by the coroutine started on creation.
 */
#pragma once
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "services/network/network_event.h"

namespace com::velmor::gameplay::service {

// Polls the platform's reachability once a second of game time and calls the callbacks
// registered for becoming reachable or unreachable, once or on every change.
class NetworkReachabilityController : public engine::Component {
public:
    static constexpr const char* kAlreadyAddedError = "CE : The following event already been added to  the network";

    static engine::Handle<NetworkReachabilityController> Instance;

    // The shorter forms pass false for what they leave out: no immediate call, and no repeat.
    void AddNetworkReachableEvent(NetworkCallback t_Event);
    void AddNetworkReachableEvent(NetworkCallback t_Event, bool invokeImmediateIfAlreadyConnectedWithNetwork);
    // With the immediate flag the callback can run before this returns; a one-time callback
    // answered that way is not stored.
    void AddNetworkReachableEvent(NetworkCallback t_Event, bool invokeImmediateIfAlreadyConnectedWithNetwork,
                                  bool invokeEveryTimeItConnectedWithNetwork);
    void AddNetworkUnreachableEvent(NetworkCallback t_Event);
    void AddNetworkUnreachableEvent(NetworkCallback t_Event, bool invokeImmediateIfAlreadyDisconnectedFromNetwork);
    void AddNetworkUnreachableEvent(NetworkCallback t_Event, bool invokeImmediateIfAlreadyDisconnectedFromNetwork,
                                    bool invokeEveryTimeItDisconnectedFromNetwork);

    // The state last announced by the poll, which can lag the platform by about a second and is
    // false until the first poll.
    bool IsConnectedWithTheNetwork() const { return m_IsConnectedWithTheNetwork; }
    void StartNetworkReachabilityStatusController();
    // The coroutine ends at its next check, so the wait under way still runs out first.
    void StopNetworkReachabilityStatusController();

    const std::vector<NetworkEvent>& ReachableEvents() const { return m_OnNetworkReachable; }
    const std::vector<NetworkEvent>& UnreachableEvents() const { return m_OnNetworkUnreachable; }

    void OnCreate() override;

private:
    // The platform's answer now: anything but no route counts as reachable.
    static bool IsReachableNow();
    static void AddNetworkEvent(std::vector<NetworkEvent>& list, NetworkCallback callback, bool wantedStateNow,
                                bool invokeImmediate, bool invokeEveryTime);
    static void InvokeNetworkEvents(std::vector<NetworkEvent>& list);
    engine::SteppedRoutine ControllerForNetworkReachabilityStatus();

    std::vector<NetworkEvent> m_OnNetworkReachable;
    std::vector<NetworkEvent> m_OnNetworkUnreachable;
    bool m_IsNetworkReachabilityStatusControllerRunning = false;
    bool m_IsConnectedWithTheNetwork = false;
};

}  // namespace com::velmor::gameplay::service
