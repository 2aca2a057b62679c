#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <thread>

#include "engine/storage/sqlite_database.h"
#include "killed_child.h"
#include "loopback_collector.h"
#include "support/command_run.h"
#include "support/temp_folder.h"
#include "vendor/pipeline/event_store.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::string kGame = testing_support::BuiltExecutable("bear-rescue").string();
constexpr const char* kChoice = "GDPR_CHOICE_CONFIRMED";
constexpr const char* kAnalytics = "GDPR_ANALYTICS_STATE";
constexpr const char* kForgot = "GDPR_ADJUST_FORGOT";

// A player's data folder as earlier runs of the game left it, with a collector to send to.
class PlayerFolder {
public:
    explicit PlayerFolder(const std::string& path, const std::string& collectorUrl) : path_(path) {
        fs::create_directories(path);
        std::ofstream(File("sdk_settings.json"))
            << R"({"pipeline": {"collectorUrl": ")" << collectorUrl << R"(", "firstRetryMs": 50, "idlePollMs": 50}})";
    }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // The stored answers, as the preference store keeps them.
    void StoreAnswers(std::initializer_list<std::pair<const char*, int>> values) {
        std::string error;
        auto db = engine::SqliteDatabase::Open(File("preferences.sqlite"), error);
        ASSERT_TRUE(db) << error;
        ASSERT_TRUE(db->Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
                             "ival INTEGER, fval REAL, sval TEXT)"));
        for (const auto& [key, value] : values) {
            auto put = db->Prepare("INSERT OR REPLACE INTO prefs (key, kind, ival) VALUES (?, 0, ?)");
            put.Bind(1, key).Bind(2, static_cast<std::int64_t>(value)).Step();
            ASSERT_TRUE(put.ok());
        }
    }
    int Answer(const char* key) {
        std::string error;
        auto db = engine::SqliteDatabase::Open(File("preferences.sqlite"), error);
        if (!db) return -1;
        auto get = db->Prepare("SELECT ival FROM prefs WHERE key = ?");
        get.Bind(1, key);
        return get.Step() ? static_cast<int>(get.Int(0)) : -1;
    }
    std::set<std::string> StoreEvents(int count) {
        std::string error;
        auto store = vendor::EventStore::Open(path_, error);
        std::set<std::string> ids;
        for (int i = 0; i < count; ++i) ids.insert(store->Append("analytics", "design", "{}", error));
        return ids;
    }
    std::vector<vendor::StoredEvent> Events() {
        std::vector<vendor::StoredEvent> out;
        std::string error;
        if (!fs::exists(File(vendor::EventStore::kFileName))) return out;
        if (auto store = vendor::EventStore::Open(path_, error)) store->ForEach([&](const auto& e) { out.push_back(e); });
        return out;
    }

private:
    std::string path_;
};

// The game on its own for `life` after its first analytics line; nobody answers for it.
void PlayFor(const std::string& folder, std::chrono::milliseconds life, bool autoplay = false) {
    std::vector<std::string> args = {"--headless", "--timeline", "--seconds", "604800", "--data-dir", folder};
    if (autoplay) args.insert(args.begin() + 1, "--autoplay");
    const auto child = testing_support::RunAndKill(kGame, args, {}, " analytics ", life);
    EXPECT_TRUE(child.killed) << child.output.substr(0, 2000);
}

// A demo run used to record into the player's folder under a new identity and send it all,
// whatever the player had answered.
TEST(PrivacyEndToEndTest, ADemoRunLeavesThePlayersFolderAloneAndSendsNothingOfIt) {
    testing_support::LoopbackCollector collector;
    testing_support::TempFolder home, temp;
    PlayerFolder player(home.path() + "/bear-rescue", collector.url());
    player.StoreAnswers({{kChoice, 1}, {kAnalytics, 0}, {"GDPR_ADS_STATE", 1}, {kForgot, 1}});
    const auto run = testing_support::RunCommand("env XDG_DATA_HOME=" + home.path() + " TMPDIR=" + temp.path() + " " +
                                                 kGame + " --headless --autoplay --levels 2 2>&1");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(player.Events().empty()) << player.Events().size() << " events in the player's folder";
    EXPECT_FALSE(fs::exists(player.File(vendor::EventStore::kFileName)));
    EXPECT_EQ(collector.requests(), 0);
    EXPECT_EQ(player.Answer(kAnalytics), 0) << "the refusal stands";
    EXPECT_TRUE(fs::is_empty(temp.path())) << "the demo's throwaway folder goes with it";
}

// Every module used to start recording and sending before the player had seen any choice.
TEST(PrivacyEndToEndTest, AFirstLaunchSendsNothingUntilThePlayerHasAnsweredAndAutoplayAnswersYes) {
    testing_support::LoopbackCollector collector;
    testing_support::TempFolder data;
    PlayerFolder player(data.path(), collector.url());
    PlayFor(data.path(), 1500ms);
    EXPECT_EQ(collector.requests(), 0) << "the consent screen is up and unanswered";
    std::set<std::string> recorded;
    for (const auto& e : player.Events()) recorded.insert(e.id);
    EXPECT_FALSE(recorded.empty()) << "the start is still recorded on the device";
    EXPECT_NE(player.Answer(kChoice), 1);

    PlayFor(data.path(), 2500ms, true);
    EXPECT_EQ(player.Answer(kChoice), 1);
    EXPECT_EQ(player.Answer(kAnalytics), 1);
    EXPECT_TRUE(collector.WaitForAll(recorded, 1ms)) << "accepted: what was kept goes out";
}

// A refusal whose erase failed (the store was locked) used to be stored as done: the next start
// uploaded every event and never sent the erasure.
TEST(PrivacyEndToEndTest, AnEraseLeftUndoneIsFinishedAtTheNextStartBeforeAnythingIsSent) {
    testing_support::LoopbackCollector collector;
    testing_support::TempFolder data;
    PlayerFolder player(data.path(), collector.url());
    const std::set<std::string> kept = player.StoreEvents(10);
    player.StoreAnswers({{kChoice, 1}, {kAnalytics, 0}, {"GDPR_ADS_STATE", 1}});
    // Locked at the start too: the erase is tried again with back-off until it can be done.
    std::string error;
    auto lock = engine::SqliteDatabase::Open(player.File(vendor::EventStore::kFileName), error);
    ASSERT_TRUE(lock) << error;
    ASSERT_TRUE(lock->Exec("BEGIN IMMEDIATE"));
    auto game = std::async(std::launch::async, [&] { PlayFor(data.path(), 4000ms); });
    // Held until the game has been up a while (it takes its folder's lock first thing).
    for (int i = 0; i < 1000 && !fs::exists(player.File("game.lock")); ++i) std::this_thread::sleep_for(10ms);
    std::this_thread::sleep_for(1000ms);
    EXPECT_NE(player.Answer(kForgot), 1) << "not done while the store is locked";
    ASSERT_TRUE(lock->Exec("ROLLBACK"));
    lock.reset();
    game.get();

    EXPECT_EQ(player.Answer(kForgot), 1);
    const std::vector<vendor::StoredEvent> left = player.Events();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].name, "forget_device");
    EXPECT_TRUE(collector.WaitForAll({left[0].id}, 1ms)) << "the erasure request was sent";
    for (const std::string& id : kept) EXPECT_EQ(collector.ids().count(id), 0u) << "an event to be erased was sent";
    EXPECT_EQ(collector.ids().size(), 1u);
}

}  // namespace
