#include <gtest/gtest.h>

#include <unistd.h>

#include <random>
#include <sstream>

#include "engine/storage/sqlite_database.h"
#include "killed_child.h"
#include "loopback_collector.h"
#include "support/temp_folder.h"
#include "vendor/pipeline/event_store.h"
#include "vendor/pipeline/event_uploader.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kWriterFolder = "BEAR_EVENT_WRITER_FOLDER";
constexpr const char* kWriterCollector = "BEAR_EVENT_WRITER_COLLECTOR";

// Started again as the writer child of the kill test, this program stores events and sends them
// until it is killed, writing each id to its output once the call that stored it returned.
[[noreturn]] void RunWriter(const char* folder, const char* collector) {
    std::string error;
    auto store = vendor::EventStore::Open(folder, error);
    if (!store) _exit(3);
    vendor::UploadSettings settings;
    settings.collectorUrl = collector ? collector : "";
    settings.firstRetry = settings.longestRetry = 5ms;
    settings.batchSize = 5;
    vendor::EventUploader uploader(folder, settings);
    uploader.Start();
    for (int i = 0;; ++i) {
        const std::string id = store->Append("analytics", "tick", "{\"i\":" + std::to_string(i) + "}", error);
        if (id.empty()) continue;
        const std::string line = id + "\n";
        if (write(STDOUT_FILENO, line.data(), line.size()) < 0) _exit(4);
        uploader.Wake();
    }
}

const bool kRunsAsWriter = [] {
    if (const char* folder = std::getenv(kWriterFolder)) RunWriter(folder, std::getenv(kWriterCollector));
    return false;
}();

// Starts the writer, kills it `life` after it started (or after its first event, when
// `afterFirstEvent`: a sanitizer build starts slowly), and adds the ids it reported to `returned`.
void RunAndKill(const std::string& folder, const std::string& collector, std::chrono::milliseconds life,
                bool afterFirstEvent, std::set<std::string>& returned) {
    const testing_support::KilledChild child = testing_support::RunAndKill(
        "/proc/self/exe", {}, {std::string(kWriterFolder) + "=" + folder, std::string(kWriterCollector) + "=" + collector},
        afterFirstEvent ? "\n" : "", life);
    EXPECT_TRUE(child.killed) << "the writer stopped by itself";
    for (const std::string& line : testing_support::CompleteLines(child.output))
        if (line.size() == 32) returned.insert(line);
}

TEST(EventPipelineKillTest, AnEventWhoseCallReturnedSurvivesAnyKillAndArrives) {
    testing_support::LoopbackCollector collector;
    testing_support::TempFolder folder;
    std::mt19937 random(20261225);
    std::set<std::string> returned;
    for (int kill = 0; kill < 100; ++kill) {
        // Kills land while the store opens, between writes and while batches are in flight.
        collector.AnswerAfter(std::chrono::milliseconds(random() % 3 ? 0 : 20));
        if (random() % 4 == 0) collector.FailNext(2);
        RunAndKill(folder.path(), collector.url(), std::chrono::milliseconds(random() % 40), kill % 5 != 0, returned);
    }
    collector.AnswerAfter(0ms);
    collector.FailNext(0);
    ASSERT_GT(returned.size(), 100u);

    std::string error;
    {
        auto db = engine::SqliteDatabase::Open(folder.File(vendor::EventStore::kFileName), error);
        ASSERT_TRUE(db) << error;
        auto check = db->Prepare("PRAGMA integrity_check");
        ASSERT_TRUE(check.Step());
        EXPECT_EQ(check.Text(0), "ok");
    }
    auto store = vendor::EventStore::Open(folder.path(), error);
    ASSERT_TRUE(store) << error;
    std::set<std::string> kept = collector.ids();
    store->ForEach([&](const vendor::StoredEvent& e) { kept.insert(e.id); });
    for (const std::string& id : returned) ASSERT_TRUE(kept.count(id)) << "lost " << id;

    vendor::UploadSettings settings;
    settings.collectorUrl = collector.url();
    settings.firstRetry = 5ms;
    vendor::EventUploader uploader(folder.path(), settings);
    uploader.Start();
    EXPECT_TRUE(collector.WaitForAll(returned, 20s));
}

}  // namespace
