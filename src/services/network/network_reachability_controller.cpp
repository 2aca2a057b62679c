/*
 * Turns a polled reachability state into callbacks on its changes. Registration puts entries on
 * one of two lists, or answers at once when asked to and the state already holds; the coroutine
 * compares the platform's answer with the last announced state each second and runs the matching
 * list on a difference. One-time entries leave the list after their call, and repeating ones stay.
 */
#include "services/network/network_reachability_controller.h"

#include <algorithm>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/statics.h"
#include "engine/log/log.h"

namespace com::velmor::gameplay::service {

engine::Handle<NetworkReachabilityController> NetworkReachabilityController::Instance;
ENGINE_STATIC_RESET({ com::velmor::gameplay::service::NetworkReachabilityController::Instance = nullptr; });

void NetworkReachabilityController::OnCreate() {
    if (!Instance) {
        Instance = this;
        gameObject().KeepAlive();
    } else {
        engine::Engine::Current().Destroy(&gameObject());
    }
    m_OnNetworkReachable = {};
    m_OnNetworkUnreachable = {};
    StartNetworkReachabilityStatusController();
}

bool NetworkReachabilityController::IsReachableNow() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

void NetworkReachabilityController::AddNetworkReachableEvent(NetworkCallback t_Event) {
    AddNetworkReachableEvent(std::move(t_Event), false, false);
}
void NetworkReachabilityController::AddNetworkReachableEvent(NetworkCallback t_Event, bool immediate) {
    AddNetworkReachableEvent(std::move(t_Event), immediate, false);
}
void NetworkReachabilityController::AddNetworkReachableEvent(NetworkCallback t_Event, bool immediate, bool everyTime) {
    AddNetworkEvent(m_OnNetworkReachable, std::move(t_Event), IsReachableNow(), immediate, everyTime);
}
void NetworkReachabilityController::AddNetworkUnreachableEvent(NetworkCallback t_Event) {
    AddNetworkUnreachableEvent(std::move(t_Event), false, false);
}
void NetworkReachabilityController::AddNetworkUnreachableEvent(NetworkCallback t_Event, bool immediate) {
    AddNetworkUnreachableEvent(std::move(t_Event), immediate, false);
}
void NetworkReachabilityController::AddNetworkUnreachableEvent(NetworkCallback t_Event, bool immediate, bool everyTime) {
    AddNetworkEvent(m_OnNetworkUnreachable, std::move(t_Event), !IsReachableNow(), immediate, everyTime);
}

void NetworkReachabilityController::AddNetworkEvent(std::vector<NetworkEvent>& list, NetworkCallback callback,
                                                    bool wantedStateNow, bool invokeImmediate, bool invokeEveryTime) {
    // An immediate call needs both the request and the state: asking for one on the unreachable
    // list while connected does not run the callback now.
    const bool callNow = invokeImmediate && wantedStateNow;
    const bool known = std::any_of(list.begin(), list.end(),
                                   [&](const NetworkEvent& e) { return e.OnNetworkEvent == callback; });
    if (known) {
        // A callback already listed is not added again, and its repeat setting stays as first
        // registered. It may still be called at once; otherwise the second registration is logged
        // as an error.
        if (callNow) callback();
        else engine::Log::Error(kAlreadyAddedError);
        return;
    }
    if (callNow) {
        callback();
        // The call answered a one-time request; an every-time one stays for the changes to come.
        if (invokeEveryTime) list.push_back({true, std::move(callback), true});
        return;
    }
    // Waits for the next change: added after reachability was announced, a reachable callback
    // first runs once the connection has been lost and regained.
    list.push_back({invokeEveryTime, std::move(callback), false});
}

void NetworkReachabilityController::StartNetworkReachabilityStatusController() {
    m_IsNetworkReachabilityStatusControllerRunning = true;
    StartRoutine(ControllerForNetworkReachabilityStatus());
}

void NetworkReachabilityController::StopNetworkReachabilityStatusController() {
    m_IsNetworkReachabilityStatusControllerRunning = false;
}

engine::SteppedRoutine NetworkReachabilityController::ControllerForNetworkReachabilityStatus() {
    // Starting as disconnected makes the first poll announce a network that is already there,
    // while a start without one announces nothing.
    m_IsConnectedWithTheNetwork = false;
    const engine::WaitForSeconds cycle{1.f};
    while (m_IsNetworkReachabilityStatusControllerRunning) {
        const bool reachable = IsReachableNow();
        if (reachable && !m_IsConnectedWithTheNetwork) {
            // The flag changes after the callbacks, so IsConnectedWithTheNetwork still gives the
            // old state inside them.
            InvokeNetworkEvents(m_OnNetworkReachable);
            m_IsConnectedWithTheNetwork = true;
        } else if (!reachable && m_IsConnectedWithTheNetwork) {
            InvokeNetworkEvents(m_OnNetworkUnreachable);
            m_IsConnectedWithTheNetwork = false;
        }
        co_await cycle;
    }
}

void NetworkReachabilityController::InvokeNetworkEvents(std::vector<NetworkEvent>& list) {
    // Callbacks may register more: walk the entries present now, by index, since the list may grow.
    const size_t present = list.size();
    std::vector<size_t> done;
    for (size_t i = 0; i < present; ++i) {
        if (!list[i].isCalledOnced) {
            list[i].isCalledOnced = true;
            const bool everyTime = list[i].isCalledEveryTimeOnNetworkStatusChanged;
            // Called through a copy, since a callback that registers another can make the vector
            // reallocate and move the entry.
            const NetworkCallback callback = list[i].OnNetworkEvent;
            callback();
            if (!everyTime) done.push_back(i);
        } else if (list[i].isCalledEveryTimeOnNetworkStatusChanged) {
            const NetworkCallback callback = list[i].OnNetworkEvent;
            callback();
        }
    }
    // Erased from the back so earlier positions stay valid: for 0 and 2, entry 2 goes first.
    // Entries added during the calls lie beyond these and are kept.
    for (auto it = done.rbegin(); it != done.rend(); ++it) list.erase(list.begin() + static_cast<long>(*it));
    list.shrink_to_fit();
}

}  // namespace com::velmor::gameplay::service
