/*
 * Checks that a GameEvent keeps one response per listener and calls the responses, newest first,
 * when it is raised. The fixture loads a scene with three listeners; the tests register callbacks,
 * mainly from Say, that append a word to `heard`, so both the order and the number of calls can be
 * compared as one list. Log lines show the announcement of a raise and the exceptions that
 * listeners throw.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/console/core_console_configuretion_file.h"
#include "core/console/core_console_configuretion_file_container.h"
#include "support/engine_fixture.h"
#include "template/game_event/game_event.h"

using Orvane::Toolset::GameEvent::GameEvent;
using Orvane::Toolset::GameEvent::GameEventListener;
using namespace com::velmor::coreconsole;

namespace {

class GameEventTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        LoadTestScene([this] {
            for (const char* name : {"A", "B", "C"})
                listeners.push_back(engine::SceneObject::Create(name)->AddComponent<GameEventListener>());
        });
        event->name = "OnDataLoaded";
    }
    // The callback holds its own copy of the word but refers to the fixture, so it must not be
    // called after the fixture is gone.
    std::function<void()> Say(const std::string& word) {
        return [this, word] { heard.push_back(word); };
    }
    std::shared_ptr<GameEvent> event = std::make_shared<GameEvent>();
    std::vector<GameEventListener*> listeners;
    std::vector<std::string> heard;
};

TEST_F(GameEventTest, RaisingAnnouncesTheEventAndCallsTheNewestRegistrationFirst) {
    event->Raise();
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(Logged("[CoreConsole]: EventRaised = OnDataLoaded")) << "no channels loaded: a plain line";
    event->RegisterEvent(listeners[0], Say("A"));
    event->RegisterEvent(listeners[1], Say("B"));
    event->RegisterEvent(listeners[2], Say("C"));
    event->Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(GameEventTest, TheAnnouncementGoesThroughTheGameEventChannel) {
    for (const char* name : {"00_Default", "01_GameEvent"}) {
        auto file = std::make_shared<CoreConsoleConfiguretionFile>();
        // Skipping three characters drops the number and underscore: "01_GameEvent" gives the
        // prefix "GameEvent", which the log line below shows in brackets.
        file->_prefix = name + 3;
        file->_colorForLog = engine::Color::clear();
        file->_isStackTraceEnabled = true;
        engine().resources().RegisterAsset(std::string("ConfiguretionFile/") + name, file);
    }
    // Fetched after both files are registered, so that the raise finds its channel; without
    // channels the line has no "_[GameEvent]" part, as the test above shows.
    CoreConsoleConfiguretionFileContainer::FetchCoreConsoleConfiguretionFile();
    event->Raise();
    EXPECT_TRUE(Logged("[CoreConsole]_[GameEvent]: EventRaised = OnDataLoaded"));
    const auto* channel = CoreConsoleConfiguretionFileContainer::GetConfiguretionFile(ConfiguretionFileID::GameEvent);
    ASSERT_EQ(channel->listOfLogInfo().size(), 1u) << "the channel records its raises";
}

TEST_F(GameEventTest, AListenerKeepsItsFirstResponseUntilItWithdraws) {
    event->RegisterEvent(listeners[0], Say("first"));
    // A second registration of the same listener is ignored rather than replacing the first: the
    // count stays 1.
    event->RegisterEvent(listeners[0], Say("second"));
    EXPECT_EQ(event->ResponseCount(), 1);
    event->Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));

    event->UnregisterEvent(listeners[1]);  // never registered: nothing changes
    EXPECT_EQ(event->ResponseCount(), 1);
    event->UnregisterEvent(listeners[0]);
    heard.clear();
    event->Raise();
    EXPECT_TRUE(heard.empty());
    event->RegisterEvent(listeners[0], Say("again"));
    event->Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"again"}));
}

TEST_F(GameEventTest, AnEmptyCallbackIsSkippedAndAFailingOneDoesNotStopTheOthers) {
    event->RegisterEvent(listeners[0], Say("A"));
    event->RegisterEvent(listeners[1], nullptr);
    // Registered last, so it is called first: "A" is heard only if the raise gets past both the
    // exception and the empty callback.
    event->RegisterEvent(listeners[2], [] { throw std::runtime_error("listener broke"); });
    event->Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"A"}));
    EXPECT_EQ(LinesOf(engine::LogType::Exception).size(), 1u);
}

TEST_F(GameEventTest, CallbacksThatWithdrawListenersDuringARaiseCallNobodyTwice) {
    // The calls run C, B, A, and B withdraws someone in the middle. Withdrawing C comes too late
    // to matter, since C has already been heard; withdrawing A comes before its turn, so A is not
    // heard.
    struct Case {
        std::string name;
        int withdrawer;  // whose callback withdraws
        int withdrawn;
        std::vector<std::string> heard;
    } cases[] = {
        {"itself", 1, 1, {"C", "B", "A"}},
        {"one registered after it", 1, 2, {"C", "B", "A"}},
        {"one registered before it", 1, 0, {"C", "B"}},
    };
    for (const Case& c : cases) {
        // A new event for each case, so no registration of the case before is left in the count.
        event = std::make_shared<GameEvent>();
        heard.clear();
        for (int i = 0; i < 3; ++i) {
            const std::string word(1, static_cast<char>('A' + i));
            event->RegisterEvent(listeners[i], [this, c, i, word] {
                heard.push_back(word);
                if (i == c.withdrawer) event->UnregisterEvent(listeners[c.withdrawn]);
            });
        }
        event->Raise();
        EXPECT_EQ(heard, c.heard) << c.name;
        // Whoever is withdrawn, one of the three responses is gone.
        EXPECT_EQ(event->ResponseCount(), 2) << c.name;
    }
}

TEST_F(GameEventTest, ADestroyedListenerIsNotCalledAndIsForgotten) {
    event->RegisterEvent(listeners[0], Say("A"));
    event->RegisterEvent(listeners[1], Say("B"));
    // From here on listeners[1] points to a destroyed component and must not be used again.
    engine::DestroyImmediate(&listeners[1]->gameObject());
    event->Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"A"}));
    event->RegisterEvent(listeners[2], Say("C"));
    // A and C remain; with B still kept the count would be 3.
    EXPECT_EQ(event->ResponseCount(), 2) << "the destroyed listener's response is dropped";
}

}  // namespace
