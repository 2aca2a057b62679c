/*
 * Checks the event store on real files: events survive reopening in the order they were added, bad
 * parameters and foreign files are refused with a reason, and forgetting the device replaces its
 * events with a request to erase them. Each test works in temporary folders of its own. A folder
 * is declared before the store opened in it, so the store closes before the folder is removed.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/storage/sqlite_database.h"
#include "support/temp_folder.h"
#include "vendor/pipeline/event_store.h"

namespace {

using vendor::EventStore;

// A failed open is reported here with its reason, but the null store is still returned to the
// caller.
std::unique_ptr<EventStore> OpenStore(const std::string& folder) {
    std::string error;
    auto store = EventStore::Open(folder, error);
    EXPECT_TRUE(store) << error;
    return store;
}

TEST(EventStoreTest, KeepsEventsInOrderUntilAcknowledgedAcrossReopening) {
    testing_support::TempFolder folder;
    std::string error, first, second;
    {
        // The block closes this store, so the second one can only know the events from the disk.
        auto store = OpenStore(folder.path());
        first = store->Append("analytics", "level_start", R"({"level":1})", error);
        second = store->Append("social", "app_event", "{}", error);
        ASSERT_FALSE(first.empty()) << error;
        ASSERT_NE(first, second);
    }
    auto store = OpenStore(folder.path());
    auto unsent = store->Unsent(10);
    ASSERT_EQ(unsent.size(), 2u);
    EXPECT_EQ(unsent[0].id, first);
    EXPECT_EQ(unsent[0].sdk, "analytics");
    EXPECT_EQ(unsent[0].parameters, R"({"level":1})");
    EXPECT_EQ(unsent[0].device, store->DeviceId());
    EXPECT_GT(unsent[0].timeMs, 1700000000000);
    // Marking an event sent only flags it: Unsent no longer returns it, but ForEach below still
    // visits both.
    ASSERT_TRUE(store->MarkSent({first}));
    unsent = store->Unsent(10);
    ASSERT_EQ(unsent.size(), 1u);
    EXPECT_EQ(unsent[0].id, second);
    const auto newest = store->Newest(1);
    ASSERT_EQ(newest.size(), 1u);
    EXPECT_EQ(newest[0].id, second);
    std::vector<bool> sent;
    store->ForEach([&](const vendor::StoredEvent& e) { sent.push_back(e.sent); });
    EXPECT_EQ(sent, (std::vector<bool>{true, false}));
}

TEST(EventStoreTest, RefusesWhatItCannotKeepWithAReason) {
    testing_support::TempFolder folder;
    auto store = OpenStore(folder.path());
    std::string error;
    // The empty text and the cut-off object do not parse; "[1]" and "3" are valid JSON but not
    // objects.
    for (const char* bad : {"", "[1]", "{\"a\":", "3"}) {
        // Cleared so that the message must come from this call and not from the one before.
        error.clear();
        EXPECT_TRUE(store->Append("analytics", "x", bad, error).empty()) << bad;
        EXPECT_EQ(error, "the parameters of event x are not a JSON object");
    }
    EXPECT_EQ(store->CountUnsent(), 0);
}

TEST(EventStoreTest, OpensNoStoreThatIsNotOurs) {
    testing_support::TempFolder notDatabase, foreign;
    std::ofstream(notDatabase.File(EventStore::kFileName)) << "this is a text file, not a database of events";
    {
        std::string error;
        auto db = engine::SqliteDatabase::Open(foreign.File(EventStore::kFileName), error);
        // This one is a valid SQLite database, but its user_version is not one the store accepts.
        // The block closes it before the store tries to open it.
        ASSERT_TRUE(db && db->Exec("PRAGMA user_version=7"));
    }
    for (const auto* folder : {&notDatabase, &foreign}) {
        std::string error;
        EXPECT_FALSE(EventStore::Open(folder->path(), error));
        EXPECT_NE(error.find("the event store " + folder->File(EventStore::kFileName)), std::string::npos) << error;
    }
}

TEST(EventStoreTest, ForgettingTheDeviceLeavesOnlyTheRequestToEraseIt) {
    testing_support::TempFolder folder;
    auto store = OpenStore(folder.path());
    std::string error;
    store->Append("attribution", "session", "{}", error);
    // One event is left unsent and one is marked sent, because forgetting has to remove both
    // kinds.
    store->MarkSent({store->Append("analytics", "level_start", "{}", error)});
    const std::string oldDevice = store->DeviceId();
    ASSERT_TRUE(store->ForgetDevice(error)) << error;
    std::vector<vendor::StoredEvent> left;
    store->ForEach([&](const vendor::StoredEvent& e) { left.push_back(e); });
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].name, "forget_device");
    // The request carries the old id, the one to be erased, while the store already uses a new one
    // for later events.
    EXPECT_EQ(left[0].device, oldDevice);
    EXPECT_EQ(left[0].parameters, "{\"device\":\"" + oldDevice + "\"}");
    EXPECT_FALSE(left[0].sent);
    EXPECT_NE(store->DeviceId(), oldDevice);
}

}  // namespace
