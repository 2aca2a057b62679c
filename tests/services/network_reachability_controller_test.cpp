/*
 * Checks a controller that polls network reachability once per second of game time and calls
 * registered callbacks when the state changes. Each test forces the platform's answer with
 * SetOnline, creates the controller through Start and moves the clock across chosen polls.
 * Counters or a Listener component show how often the callbacks ran. The cases cover one-time and
 * repeated entries, immediate calls, duplicates, destroyed targets and stopping, and the last one
 * lets an installed platform answer instead of the forced value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "services/network/network_reachability_controller.h"
#include "support/engine_fixture.h"

namespace {

using com::velmor::gameplay::service::NetworkCallback;
using com::velmor::gameplay::service::NetworkReachabilityController;
using engine::Application;
using engine::NetworkReachability;

// Counts its calls; a component so that its lifetime gates the callback.
class Listener : public engine::Component {
public:
    void OnNetwork() { ++calls; }
    int calls = 0;
};

// The controller on a 60 Hz scripted clock with the platform's answer forced by the test.
class NetworkReachabilityTest : public testing_support::EngineTest {
protected:
    void Start(bool online) {
        // Set before the controller exists, so that its first poll already sees the wanted state.
        SetOnline(online);
        LoadTestScene([&] {
            controller = engine::SceneObject::Create("Network")->AddComponent<NetworkReachabilityController>();
        });
    }
    static void SetOnline(bool online) {
        // This is an application-wide override, not a property of the controller; it holds until
        // it is replaced or cleared.
        Application::SetInternetReachability(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                    : NetworkReachability::NotReachable);
    }
    NetworkCallback Counter(int& count) {
        // The counter is captured by reference, so it has to outlive the calls. Its address is
        // handed over as well, as a distinct value for each counter.
        return NetworkCallback([&count] { ++count; }, &count);
    }

    NetworkReachabilityController* controller = nullptr;
};

TEST_F(NetworkReachabilityTest, AReachableCallbackRegisteredOfflineRunsAtTheFirstPollThatSeesTheNetworkOnce) {
    Start(false);
    int count = 0;
    controller->AddNetworkReachableEvent(Counter(count));
    RunSeconds(1.5);  // polls at 0 and 1 s saw no network
    EXPECT_EQ(count, 0);
    SetOnline(true);
    RunSeconds(0.4);  // the next poll is at 2 s
    EXPECT_EQ(count, 0) << "nothing between polls";
    RunSeconds(0.2);
    EXPECT_EQ(count, 1) << "the poll at 2 s saw the network";
    EXPECT_TRUE(controller->IsConnectedWithTheNetwork());
    EXPECT_TRUE(controller->ReachableEvents().empty()) << "a one-time entry leaves after its call";
    // Each state is held for 1.1 s, longer than the one-second poll interval, so at least one poll
    // sees it. The network thus returns twice and the spent one-time entry must stay silent.
    for (int i = 0; i < 2; ++i) {
        SetOnline(false);
        RunSeconds(1.1);
        SetOnline(true);
        RunSeconds(1.1);
    }
    EXPECT_EQ(count, 1);
}

TEST_F(NetworkReachabilityTest, AnEveryTimeCallbackRunsAtOnceAndAfterEveryReturnOfTheNetwork) {
    Start(true);
    int count = 0;
    // The first flag asks for an immediate call if the state already matches, the second keeps the
    // entry for later changes.
    controller->AddNetworkReachableEvent(Counter(count), true, true);
    EXPECT_EQ(count, 1) << "called at once";
    // `expected` counts the immediate call too, so the two returns of the network lead to 2 and
    // then 3.
    for (int expected = 2; expected <= 3; ++expected) {
        SetOnline(false);
        RunSeconds(1.1);
        EXPECT_FALSE(controller->IsConnectedWithTheNetwork());
        SetOnline(true);
        RunSeconds(1.1);
        EXPECT_EQ(count, expected);
    }
}

TEST_F(NetworkReachabilityTest, ImmediateRegistrationsAnswerOnlyInTheWantedState) {
    // `callsAtOnce` is the count right after registration with no frame run; `entries` is how many
    // callbacks the chosen list then holds.
    struct Case {
        const char* what;
        bool online, reachableList, everyTime;
        int callsAtOnce;
        size_t entries;
    };
    // An entry is kept when it is an every-time one or when the state does not match yet; a
    // one-time entry whose state matches is used up by the immediate call.
    const Case cases[] = {
        {"online, reachable, one time: called and not kept", true, true, false, 1, 0},
        {"online, reachable, every time: called and kept", true, true, true, 1, 1},
        {"offline, reachable: waits", false, true, false, 0, 1},
        {"offline, unreachable, one time: called and not kept", false, false, false, 1, 0},
        {"online, unreachable: waits", true, false, true, 0, 1},
    };
    for (const Case& c : cases) {
        Start(c.online);
        int count = 0;
        if (c.reachableList) controller->AddNetworkReachableEvent(Counter(count), true, c.everyTime);
        else controller->AddNetworkUnreachableEvent(Counter(count), true, c.everyTime);
        EXPECT_EQ(count, c.callsAtOnce) << c.what;
        const auto& list = c.reachableList ? controller->ReachableEvents() : controller->UnreachableEvents();
        EXPECT_EQ(list.size(), c.entries) << c.what;
        // Each round makes its own controller, so the old one is destroyed to keep two from
        // polling side by side.
        engine().DestroyImmediate(&controller->gameObject());
    }
}

TEST_F(NetworkReachabilityTest, UnreachableCallbacksNeverRunAtStartButRunWhenTheNetworkIsLost) {
    Start(false);
    int lost = 0;
    controller->AddNetworkUnreachableEvent(Counter(lost), false, true);
    // The polls at 0, 1 and 2 s find no network, but a loss is a change from connected to not
    // connected, and there was no connection before.
    RunSeconds(2.5);
    EXPECT_EQ(lost, 0) << "the first state is not connected, so nothing was lost";
    // At 2.5 s the network comes up and the poll at 3 s records it; it goes at 3.5 s and the poll
    // at 4 s reports the single loss.
    SetOnline(true);
    RunSeconds(1.0);
    SetOnline(false);
    RunSeconds(1.0);
    EXPECT_EQ(lost, 1);
}

TEST_F(NetworkReachabilityTest, RegisteringTheSameCallbackTwiceLogsTheErrorAndKeepsOne) {
    Start(false);
    engine::SceneObject* owner = engine::SceneObject::Create("Owner");
    Listener* listener = owner->AddComponent<Listener>();
    controller->AddNetworkReachableEvent({listener, &Listener::OnNetwork});
    // The same target and method as the line above count as the same callback, so this one is
    // refused with an error and the first stays.
    controller->AddNetworkReachableEvent({listener, &Listener::OnNetwork});
    EXPECT_TRUE(Logged(NetworkReachabilityController::kAlreadyAddedError));
    EXPECT_EQ(controller->ReachableEvents().size(), 1u);
    SetOnline(true);
    RunSeconds(1.1);
    EXPECT_EQ(listener->calls, 1);
}

TEST_F(NetworkReachabilityTest, ACallbackWhoseTargetIsDestroyedIsSkipped) {
    Start(false);
    engine::SceneObject* owner = engine::SceneObject::Create("Owner");
    controller->AddNetworkReachableEvent({owner->AddComponent<Listener>(), &Listener::OnNetwork});
    // Destroying the object takes its Listener with it, leaving the registration with a dead
    // target before the next poll.
    engine().DestroyImmediate(owner);
    SetOnline(true);
    RunSeconds(1.1);
    EXPECT_TRUE(controller->IsConnectedWithTheNetwork()) << "the poll went on past the dead entry";
}

TEST_F(NetworkReachabilityTest, PollingWaitsInGameTimeAndMissesALossShorterThanASecond) {
    Start(true);
    int lost = 0, back = 0;
    controller->AddNetworkUnreachableEvent(Counter(lost), false, true);
    controller->AddNetworkReachableEvent(Counter(back), false, true);
    // The loss lasts from 0.5 to 0.8 s, between the polls at 0 and 1 s, so neither of them sees
    // it.
    RunSeconds(0.5);
    SetOnline(false);
    RunSeconds(0.3);
    SetOnline(true);
    RunSeconds(2.0);
    EXPECT_EQ(lost, 0) << "the loss fell between two polls";

    engine::Time::SetTimeScale(0.f);
    SetOnline(false);
    // Three seconds pass at scale 0 with the network already gone. The wait does not advance, so
    // the loss shows up only after the scale returns to 1.
    RunSeconds(3.0);
    EXPECT_EQ(lost, 0) << "a stopped clock stops the polls";
    engine::Time::SetTimeScale(1.f);
    RunSeconds(1.1);
    EXPECT_EQ(lost, 1);
}

TEST_F(NetworkReachabilityTest, StoppingEndsThePollsAndStartingAgainBeginsNotConnected) {
    Start(true);
    int count = 0;
    controller->AddNetworkReachableEvent(Counter(count), false, true);
    RunSeconds(0.5);
    controller->StopNetworkReachabilityStatusController();
    RunSeconds(1.0);
    // Two seconds offline would include at least one poll if the routine were still running; the
    // state therefore stays as the last poll left it.
    SetOnline(false);
    RunSeconds(2.0);
    EXPECT_TRUE(controller->IsConnectedWithTheNetwork()) << "no poll since the stop saw the loss";
    // The network is restored before the restart, and no frame runs before the check, so the new
    // routine's first poll must take place inside the start call.
    SetOnline(true);
    controller->StartNetworkReachabilityStatusController();
    EXPECT_EQ(count, 1) << "the new routine starts not connected and sees the network at once";
}

// Without an override the controller asks the installed platform (the desktop's reads the
// network interfaces), and follows its answer as it changes.
TEST_F(NetworkReachabilityTest, WithoutAnOverrideTheStateIsThePlatformsAnswer) {
    // The installed platform is shared by the whole process, so a copy is kept and put back at the
    // end for the tests that follow.
    const engine::Platform before = *engine::InstalledPlatform();
    // Shared ownership lets the platform's function keep the value alive while the test changes it
    // between polls.
    auto answer = std::make_shared<NetworkReachability>(NetworkReachability::ReachableViaCarrierDataNetwork);
    engine::Platform platform;
    platform.networkReachability = [answer] { return *answer; };
    engine::InstallPlatform(platform);
    Start(false);
    // Start has just forced an offline answer, which would hide the platform's. It has to be
    // cleared afterwards, not before.
    Application::ClearInternetReachabilityOverride();
    RunSeconds(1.1);
    // Carrier data counts as connected, just like the local network that SetOnline uses.
    EXPECT_TRUE(controller->IsConnectedWithTheNetwork());
    *answer = NetworkReachability::NotReachable;
    RunSeconds(1.1);
    EXPECT_FALSE(controller->IsConnectedWithTheNetwork());
    engine::InstallPlatform(before);
}

}  // namespace
