#pragma once
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/sqlite_database.h"
#include "vendor/pipeline/stored_event.h"

namespace vendor {

// The durable queue under every analytics stand-in: an event is in the store's file when
// Append returns, stays until the collector acknowledged it, and survives the process being
// killed at any moment. Append runs on the frame thread, so it does not wait for the disk: a
// power cut may lose the events since the journal's last checkpoint (see
// SqliteDatabase::Sync::AtCheckpoint). Each thread opens a store of its own on the same folder.
class EventStore {
public:
    static constexpr const char* kFileName = "events.sqlite";
    // Acknowledged events kept for the events tool; older ones are dropped.
    static constexpr int kSentKept = 10000;

    enum class Access {
        ReadWrite,  // the game: another program's database in its place is moved aside, kept whole
        ReadOnly,   // tools: nothing is written, another program's database is refused
    };
    // Null, with the reason, when the folder's store cannot be opened or belongs to something else.
    static std::unique_ptr<EventStore> Open(const std::string& folder, std::string& error,
                                            Access access = Access::ReadWrite);

    // The new event's id, or empty with the reason. `parametersJson` must be a JSON object.
    std::string Append(std::string_view sdk, std::string_view name, std::string_view parametersJson,
                       std::string& error);
    // Oldest first.
    std::vector<StoredEvent> Unsent(int limit);
    std::vector<StoredEvent> Newest(int limit);
    // Every event, oldest first, without holding them all in memory.
    bool ForEach(const std::function<void(const StoredEvent&)>& visit);
    bool MarkSent(const std::vector<std::string>& ids);
    int CountUnsent();
    // Keeps at most `limit` unsent events, dropping the oldest but never an erasure request;
    // how many were dropped.
    int DropOldestUnsent(int limit);

    // This install's identity, made on first use.
    std::string DeviceId();
    // Erases every event and the identity; what remains is one request asking the collector to
    // erase what it holds of the old identity.
    bool ForgetDevice(std::string& error);

private:
    explicit EventStore(std::unique_ptr<engine::SqliteDatabase> db);
    std::string NewId();
    bool Insert(const std::string& id, const std::string& device, std::string_view sdk, std::string_view name,
                const std::string& parameters);
    std::vector<StoredEvent> Query(const char* sql, int limit);

    std::unique_ptr<engine::SqliteDatabase> db_;
    std::mt19937_64 random_;
};

}  // namespace vendor
