#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/storage/sqlite_database.h"
#include "killed_child.h"
#include "loopback_collector.h"
#include "support/temp_folder.h"
#include "vendor/pipeline/event_store.h"
#include "vendor/pipeline/event_uploader.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Goes from the test program's own path up two levels: /build/tests/x leads to
// /build/app/bear-rescue.
fs::path GameExecutable() { return fs::canonical("/proc/self/exe").parent_path().parent_path() / "app" / "bear-rescue"; }

// "level_progress level_start 3" for a timeline line "... analytics level start 3", else empty.
std::string StoredKeyOf(const std::string& line) {
    const size_t at = line.find(" analytics ");
    if (at == std::string::npos) return "";
    // 11 is the length of " analytics " with both spaces.
    std::string call = line.substr(at + 11);
    std::string level;
    // The last word is taken as the level: "level start 3" splits into "level start" and "3".
    // "game start" has no level, so it stays whole and gives "level_progress game_start".
    if (const size_t space = call.rfind(' '); space != std::string::npos && call != "game start") {
        level = call.substr(space + 1);
        call = call.substr(0, space);
    }
    for (char& c : call)
        if (c == ' ') c = '_';
    return "level_progress " + call + (level.empty() ? "" : " " + level);
}

// Plays the game on its own, killed `life` after its first analytics line (or after it started,
// when not `afterFirstCall`); adds each call whose line it printed, as a stored-event key. The
// play is set far longer than the headless game, thousands of times real time, gets through
// before the kill.
void PlayAndKill(const std::string& folder, std::chrono::milliseconds life, bool afterFirstCall,
                 std::map<std::string, int>& returned) {
    const testing_support::KilledChild child = testing_support::RunAndKill(
        GameExecutable().string(),
        {"--headless", "--autoplay", "--timeline", "--seconds", "604800", "--data-dir", folder}, {},
        afterFirstCall ? " analytics " : "", life);
    EXPECT_TRUE(child.killed) << "the game stopped by itself";
    for (const std::string& line : testing_support::CompleteLines(child.output))
        if (std::string key = StoredKeyOf(line); !key.empty()) ++returned[key];
}

TEST(GameKillTest, TheGameKilledAtRandomWhileSendingNeverLosesAReportedCall) {
    ASSERT_TRUE(fs::exists(GameExecutable())) << GameExecutable();
    testing_support::LoopbackCollector collector;
    testing_support::TempFolder folder;
    // Written before the first run, and the temporary stream closes the file at the end of this
    // statement, so the game finds it complete.
    std::ofstream(folder.File("sdk_settings.json"))
        << R"({"pipeline": {"collectorUrl": ")" << collector.url() << R"(", "firstRetryMs": 5, "longestRetryMs": 20}})";
    // The fixed seed repeats the same delays and failures on every run of the test; where exactly
    // a kill lands still depends on timing.
    std::mt19937 random(20261226);
    std::map<std::string, int> returned;
    for (int kill = 0; kill < 100; ++kill) {
        // About one run in three gets answers delayed by 20 ms, and about one in four has two
        // failures added, so that kills also meet slow and repeated requests.
        collector.AnswerAfter(std::chrono::milliseconds(random() % 3 ? 0 : 20));
        if (random() % 4 == 0) collector.FailNext(2);
        PlayAndKill(folder.path(), std::chrono::milliseconds(random() % 250), kill % 5 != 0, returned);
    }
    collector.AnswerAfter(0ms);
    collector.FailNext(0);
    int calls = 0;
    for (const auto& [key, n] : returned) calls += n;
    // Four runs in five are killed only after their first call: a game that reports nothing, or
    // too late, leaves nothing to check.
    ASSERT_GE(calls, 80) << "the runs should get as far as reporting";

    std::string error;
    {
        // Checks the database file itself first; the block closes it before the store opens it.
        auto db = engine::SqliteDatabase::Open(folder.File(vendor::EventStore::kFileName), error);
        ASSERT_TRUE(db) << error;
        auto check = db->Prepare("PRAGMA integrity_check");
        ASSERT_TRUE(check.Step());
        EXPECT_EQ(check.Text(0), "ok");
    }
    auto store = vendor::EventStore::Open(folder.path(), error);
    ASSERT_TRUE(store) << error;
    std::map<std::string, int> stored;
    std::set<std::string> ids;
    store->ForEach([&](const vendor::StoredEvent& e) {
        ids.insert(e.id);
        // With exceptions turned off, text that does not parse gives a value that is not an
        // object, and the key simply has no level.
        const nlohmann::json p = nlohmann::json::parse(e.parameters, nullptr, false);
        std::string key = e.sdk + " " + e.name;
        if (p.is_object() && p.contains("level")) key += " " + std::to_string(p["level"].get<int>());
        ++stored[key];
    });
    // More may be stored than was reported, because a kill can fall after a call is stored but
    // before its line is printed. A key missing from the store counts as 0 and fails.
    for (const auto& [key, n] : returned) EXPECT_GE(stored[key], n) << "a call the game had reported is lost: " << key;

    EXPECT_FALSE(collector.ids().empty()) << "the games sent to the collector of their settings file while they ran";
    // What a killed game left unsent goes out with the next start's uploader.
    vendor::UploadSettings settings;
    settings.collectorUrl = collector.url();
    settings.firstRetry = 5ms;
    vendor::EventUploader uploader(folder.path(), settings);
    uploader.Start();
    // The ids include events sent by earlier runs; the collector has those already, so only the
    // rest still has to arrive.
    EXPECT_TRUE(collector.WaitForAll(ids, 20s));
}

}  // namespace
