/*
 * Checks the game manager from its first start through level changes and scene loads. MakeTemplate
 * fills the resources and must run before OnGameStart, which makes the manager from the registered
 * template, loads the level data and raises the first events. After that the tests reach the
 * manager through GameManager::Instance and its level data through Data(). Listeners write what
 * they hear into the fixture's `heard` through a pointer shared by the whole file, and the
 * preference store shows what was saved.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "content/game_manager_template.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"
#include "template/game_manager/game_behaviour.h"
#include "template/game_manager/game_manager.h"

using namespace Orvane::Toolset;
using Event = Orvane::Toolset::GameEvent::GameEvent;
using engine::PreferenceStore;

namespace {

// The engine creates the listeners, so they find the running fixture's `heard` through this
// pointer. It is null while no fixture lives, and Note then writes nothing.
std::vector<std::string>* journal = nullptr;

// A listener of the four moments that notes what it hears.
class Listener : public GameBehaviour {
public:
    void OnSceneLoaded() override { Note("scene loaded"); }
    // Reads the level while the event is being raised, so the note also shows that the level data
    // can be used at that moment.
    void OnDataLoaded() override { Note("data loaded " + std::to_string(gameManager()->LevelDataManagerReference()->GetLevelIndex())); }
    void OnLevelStarted() override { Note("level started"); }
    void OnLevelEnded() override { Note("level ended"); }

private:
    void Note(const std::string& what) {
        if (journal) journal->push_back(gameObject().name + ": " + what);
    }
};

// The "GameManager" template with `levels` levels, made in the resources as the game's content does.
class GameManagerTest : public testing_support::EngineTest {
protected:
    GameManagerTest() { journal = &heard; }
    // Runs before `heard` is destroyed and before the base class is torn down, so a listener that
    // fires later finds null.
    ~GameManagerTest() override { journal = nullptr; }

    // The game's own "GameManager" template, over `levels` level scenes.
    void MakeTemplate(int levels) {
        std::vector<std::string> names;
        std::vector<engine::SceneRecipe> scenes;
        for (int i = 0; i < levels; ++i) {
            names.push_back("Level" + std::to_string(i));
            // Each level name gets a scene of the same name in the build list; the scene's content
            // is empty.
            scenes.push_back({names.back(), [] {}});
        }
        content::GameManagerTemplate::Register(engine().resources(), names);
        engine().scenes().SetBuildList(scenes);
        data = engine().resources().Load<LevelDataManager>("GameManager/LevelDataManager");
        // The tests rely on this order: 0 is data loaded, 1 scene loaded, 2 level started and 3
        // level ended.
        for (int i = 0; i < 4; ++i)
            events[i] = engine().resources().Load<Event>(std::string("GameManager/") +
                                                         content::GameManagerTemplate::kEventNames[i]);
    }
    // Needs a manager, so OnGameStart must have succeeded first.
    LevelDataManager& Data() { return *GameManager::Instance->LevelDataManagerReference(); }

    std::shared_ptr<LevelDataManager> data;
    std::shared_ptr<Event> events[4];
    std::vector<std::string> heard;
};

TEST_F(GameManagerTest, AFreshInstallationReportsDataLoadedThenSceneLoadedOnceAtLevelZero) {
    MakeTemplate(3);
    // A listener already there when the data loads can read the level it loaded.
    GameEvent::GameEventListener* early = nullptr;
    LoadTestScene([&] { early = engine::SceneObject::Create("early")->AddComponent<GameEvent::GameEventListener>(); });
    int indexSeen = -1;
    // Registered before OnGameStart, because the event is raised during that call. The starting
    // value -1 would remain if the callback were not called.
    events[0]->RegisterEvent(early, [&] { indexSeen = data->GetLevelIndex(); });
    GameManager::OnGameStart();
    EXPECT_EQ(indexSeen, 0);
    ASSERT_TRUE(GameManager::Instance);
    EXPECT_TRUE(Data().isDataLoaded());
    EXPECT_EQ(Data().GetLevelIndex(), 0);
    EXPECT_EQ(Data().GetIncrementalLevelIndex(), 1);
    // The fallback -1 tells a stored 0 from nothing stored.
    EXPECT_EQ(PreferenceStore::GetInt("LEVEL_INDEX", -1), 0) << "the default is stored at once";
    std::vector<std::string> raised;
    for (const auto& line : logLines)
        if (line.text.find("EventRaised") != std::string::npos) raised.push_back(line.text);
    // Comparing the whole list checks the order and also that neither event was announced twice.
    EXPECT_EQ(raised, (std::vector<std::string>{"[CoreConsole]: EventRaised = OnDataLoadedEvent",
                                                "[CoreConsole]: EventRaised = OnSceneLoadedEvent"}));
    EXPECT_EQ(GameManager::Instance->TickPriority(), -10000);
}

TEST_F(GameManagerTest, TheManagerSurvivesSceneLoadsAndASecondOneDestroysItself) {
    MakeTemplate(2);
    GameManager::OnGameStart();
    GameManager* first = GameManager::Instance.get();
    LoadTestScene([] { engine::SceneObject::Create("Intruder")->AddComponent<GameManager>(); });
    RunFrames(1);
    EXPECT_EQ(GameManager::Instance.get(), first);
    EXPECT_EQ(engine::SceneObject::Find("Intruder"), nullptr);
    // The manager lives in the keep-alive scene, so loading another scene does not take it away.
    EXPECT_EQ(first->gameObject().scene(), &engine().scenes().keepAliveScene());
}

// Each case stores a level index and a running count, starts the game and goes one level on. With
// 3 levels, index 2 and count 7, the next index 3 is past the end and becomes 0, while the count
// goes on to 8.
TEST_F(GameManagerTest, GoingToTheNextLevelWrapsTheIndexAndKeepsCountingTheLevels) {
    struct Case {
        int levels, storedIndex, storedIncremental, index, incremental;
    } cases[] = {
        {3, 0, 0, 1, 1},
        {3, 2, 7, 0, 8},  // past the last level: back to the first
        {0, 0, 4, 0, 5},  // no levels at all
        {3, 5, 0, 0, 1},  // a stored index beyond the levels
        {3, 1, INT_MAX, 2, INT_MAX},  // the count stops at the largest number
    };
    for (const Case& c : cases) {
        PreferenceStore::DeleteAll();
        engine().resources().Clear();
        // A manager left from the case before would make the new one destroy itself, and the new
        // level data would go unused.
        if (GameManager::Instance) engine::DestroyImmediate(&GameManager::Instance->gameObject());
        // Stored before OnGameStart, because the level data takes its values from the preferences
        // when it loads.
        PreferenceStore::SetInt("LEVEL_INDEX", c.storedIndex);
        PreferenceStore::SetInt("INCREMENTAL_LEVEL_INDEX", c.storedIncremental);
        MakeTemplate(c.levels);
        GameManager::OnGameStart();
        ASSERT_TRUE(GameManager::Instance);
        Data().GotToNextLevel();
        EXPECT_EQ(PreferenceStore::GetInt("LEVEL_INDEX", -1), c.index) << c.levels << " " << c.storedIndex;
        EXPECT_EQ(PreferenceStore::GetInt("INCREMENTAL_LEVEL_INDEX", -1), c.incremental) << c.storedIncremental;
        EXPECT_EQ(Data().GetLevelIndex(), c.index);
    }
}

TEST_F(GameManagerTest, BehavioursHearTheMomentsRaisedAfterTheyAreEnabledAndCanComeBack) {
    MakeTemplate(2);
    GameManager::OnGameStart();  // its raises happen before any behaviour exists
    Listener* listener = nullptr;
    LoadTestScene([&] { listener = engine::SceneObject::Create("L")->AddComponent<Listener>(); });
    ASSERT_TRUE(listener->IsRegistered());
    EXPECT_TRUE(heard.empty());
    // Raised directly on the shared event assets, in the order of the array, without going through
    // the manager.
    for (auto& e : events) e->Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"L: data loaded 0", "L: scene loaded", "L: level started",
                                               "L: level ended"}));
    heard.clear();
    listener->gameObject().SetActive(false);
    for (auto& e : events) e->Raise();
    EXPECT_TRUE(heard.empty()) << "a disabled behaviour hears nothing";
    listener->gameObject().SetActive(true);
    // Only this event is raised, so a single entry shows that enabling the listener again
    // registered it once.
    events[1]->Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"L: scene loaded"})) << "enabled again, it listens again";
}

TEST_F(GameManagerTest, LoadingASceneAnnouncesItAfterTheDelay) {
    MakeTemplate(2);
    GameManager::OnGameStart();
    struct Case {
        // A negative delay selects the default wait of 0.1, while 0 announces the scene without a
        // wait.
        float delay;
        double announcedNoEarlierThan;
    } cases[] = {{-1.f, 0.1}, {0.f, 0.0}};
    for (const Case& c : cases) {
        int announced = 0, done = 0;
        events[1]->RegisterEvent(GameManager::Instance.get(), [&] { ++announced; });
        GameManager::Instance->LoadScene(Data().LevelInformationReference()[1].levelScene, [&] { ++done; }, c.delay);
        double loadedAt = -1, announcedAt = -1;
        // The frame limit turns a load that never finishes into a failed check instead of an
        // endless loop.
        for (int frame = 0; frame < 600 && done == 0; ++frame) {
            RunFrames(1);
            // Both times are read after a frame has run, so they are exact only to a frame; the
            // margin of 0.05 below allows for that.
            if (loadedAt < 0 && engine().scenes().GetActiveScene() &&
                engine().scenes().GetActiveScene()->name == "Level1")
                loadedAt = engine().time().realtimeAsDouble();
            if (announced && announcedAt < 0) announcedAt = engine().time().realtimeAsDouble();
        }
        ASSERT_EQ(done, 1) << c.delay;
        EXPECT_EQ(announced, 1) << "scene loaded is raised before the caller hears of it";
        ASSERT_GE(loadedAt, 0.0);
        EXPECT_GE(announcedAt - loadedAt, c.announcedNoEarlierThan - 1e-6) << c.delay;
        EXPECT_LT(announcedAt - loadedAt, c.announcedNoEarlierThan + 0.05) << c.delay;
        // A listener keeps its first response, so without this the next case would go on calling
        // the callback tied to this case's counter.
        events[1]->UnregisterEvent(GameManager::Instance.get());
        // Leaves Level1, so that the next case has to load it again instead of finding it active
        // from the start.
        engine().scenes().LoadSceneNow(0);
    }
}

TEST_F(GameManagerTest, AMissingTemplateOrLevelDataIsReportedAndNothingBreaks) {
    GameManager::OnGameStart();
    EXPECT_FALSE(GameManager::Instance);
    EXPECT_TRUE(Logged("GameManager: the \"GameManager\" template is missing from the resources"));
    // This template has a manager but no level data, which leads to the second message rather than
    // the first.
    engine().resources().RegisterTemplate({"GameManager", [](engine::SceneObject& root) { root.AddComponent<GameManager>(); }});
    GameManager::OnGameStart();
    EXPECT_TRUE(Logged("GameManager: the \"GameManager\" template has no game manager with its level data"));

    // Level data that was not loaded refuses to move on: it logs the reason and its index stays 0.
    LevelDataManager unloaded;
    unloaded.GotToNextLevel();
    EXPECT_EQ(unloaded.GetLevelIndex(), 0);
    EXPECT_TRUE(Logged("LevelDataManager.GotToNextLevel: the level data is not loaded yet"));
}

}  // namespace
