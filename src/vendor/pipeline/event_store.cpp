/*
 * Keeps analytics events in a SQLite file until they are marked sent, together with a random id
 * for this install. Open inspects what already lies at the path before writing there. Append adds
 * unsent rows, Unsent reads them oldest first, and MarkSent flags the given ones and prunes old
 * sent rows. ForgetDevice replaces the whole content with one erase request, which
 * DropOldestUnsent then spares. The methods share one connection, and rows are ordered by seq, not
 * by time.
 */
#include "vendor/pipeline/event_store.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/storage/sqlite_file_aside.h"

namespace vendor {

namespace {

// Written to the file's user_version. Raising it makes Inspect report existing version 1 files as
// Unknown, and Open then refuses them unless a migration is added.
constexpr int kSchemaVersion = 1;
// This pair identifies the erase request: ForgetDevice writes it and DropOldestUnsent excludes it,
// so both must use the same values.
constexpr const char* kForgetSdk = "attribution";
constexpr const char* kForgetName = "forget_device";

// Runs on each writable open, hence IF NOT EXISTS. AUTOINCREMENT does not reuse a seq after
// deletions, so seq order stays insertion order. The (sent, seq) index suits Unsent, which filters
// on sent and sorts by seq.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS events(
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  id TEXT NOT NULL UNIQUE,
  device TEXT NOT NULL,
  sdk TEXT NOT NULL,
  name TEXT NOT NULL,
  parameters TEXT NOT NULL,
  time_ms INTEGER NOT NULL,
  sent INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS events_unsent ON events(sent, seq);
CREATE TABLE IF NOT EXISTS identity(key TEXT PRIMARY KEY, value TEXT NOT NULL);
)";

// Read picks columns by position, so the order here must match it; Newest spells out the same
// list.
constexpr const char* kColumns = "SELECT id, device, sdk, name, parameters, time_ms, sent FROM events ";

StoredEvent Read(const engine::SqliteDatabase::Statement& row) {
    return {row.Text(0), row.Text(1), row.Text(2), row.Text(3), row.Text(4), row.Int(5), row.Int(6) != 0};
}

// Wall-clock time can jump when the system clock is changed, so it is stored as data and not used
// for ordering.
std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

namespace {

// What a database in the store's place holds, looked at without writing to it.
enum class Layout { Ours, OtherProgram, Unknown, Unreadable };

// A new, empty database has no tables and user_version 0, which counts as Ours, as does version 1.
// Version 2 gives Unknown, and a table called, say, notes gives OtherProgram whatever the version.
Layout Inspect(engine::SqliteDatabase& db, std::string& why) {
    auto tables = db.Prepare("SELECT name FROM sqlite_schema WHERE type = 'table'");
    bool events = false, other = false;
    while (tables.Step()) {
        const std::string name = tables.Text(0);
        events = events || name == "events";
        other = other || (name != "events" && name != "identity" && name != "sqlite_sequence");
    }
    // The loop also ends when a step fails, so this test keeps a partly read table list from being
    // judged.
    if (!tables || !tables.ok()) {
        why = "cannot be read: " + db.error();
        return Layout::Unreadable;
    }
    tables = {};
    if (other) {
        why = "is a database of another program";
        return Layout::OtherProgram;
    }
    auto version = db.Prepare("PRAGMA user_version");
    if (!version || !version.Step()) {
        why = "cannot be read: " + db.error();
        return Layout::Unreadable;
    }
    const int found = static_cast<int>(version.Int(0));
    if (found != 0 && found != kSchemaVersion) {
        why = "has an unknown layout (version " + std::to_string(found) + ")";
        return Layout::Unknown;
    }
    return Layout::Ours;
}

}  // namespace

std::unique_ptr<EventStore> EventStore::Open(const std::string& folder, std::string& error, Access access) {
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    std::error_code ec;
    if (access == Access::ReadOnly || std::filesystem::exists(path, ec)) {
        auto look = engine::SqliteDatabase::OpenReadOnly(path, error);
        std::string why;
        const Layout layout = look ? Inspect(*look, why) : Layout::Unreadable;
        if (!look) why = "cannot be opened: " + error;
        if (access == Access::ReadOnly) {
            if (layout != Layout::Ours) {
                error = "the event store " + path + " " + why;
                return nullptr;
            }
            return std::unique_ptr<EventStore>(new EventStore(std::move(look)));
        }
        // Lets go of the read-only connection before the file may be renamed or opened for
        // writing. An Unreadable result is not final here: it goes on to the writable open, where
        // the second Inspect decides.
        look.reset();
        if (layout == Layout::OtherProgram) {
            std::string moveError;
            const std::string aside = engine::MoveSqliteFileAside(path, moveError);
            if (aside.empty()) {
                error = "the event store " + path + " " + why + " and cannot be moved aside: " + moveError;
                return nullptr;
            }
            engine::Log::Warning("The event store " + path + " " + why + ": it was moved to " + aside +
                                 " as it was, and a new one started");
        } else if (layout == Layout::Unknown) {
            error = "the event store " + path + " " + why;
            return nullptr;
        }
    }
    std::filesystem::create_directories(folder, ec);
    auto db = engine::SqliteDatabase::Open(path, error, engine::SqliteDatabase::Sync::AtCheckpoint);
    if (!db) {
        error = "the event store " + path + " cannot be opened: " + error;
        return nullptr;
    }
    std::string why;
    // Checked again before the schema is written, so tables are only added to a database that is
    // empty or already has this layout.
    if (Inspect(*db, why) != Layout::Ours) {
        error = "the event store " + path + " " + why;
        return nullptr;
    }
    if (!db->Exec(kSchema) || !db->Exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str())) {
        error = "the event store " + path + " cannot be set up: " + db->error();
        return nullptr;
    }
    return std::unique_ptr<EventStore>(new EventStore(std::move(db)));
}

EventStore::EventStore(std::unique_ptr<engine::SqliteDatabase> db) : db_(std::move(db)), random_(std::random_device{}()) {}

std::string EventStore::NewId() {
    char text[33];
    // Each value is padded to 16 hex digits, which gives 32 characters, and the terminator makes
    // 33.
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random_()),
                  static_cast<unsigned long long>(random_()));
    return text;
}

std::string EventStore::Append(std::string_view sdk, std::string_view name, std::string_view parametersJson,
                               std::string& error) {
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value. Arrays
    // and plain values are refused as well, and what gets stored is the re-serialised object, not
    // the caller's text.
    const auto parsed = nlohmann::json::parse(parametersJson, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        error = "the parameters of event " + std::string(name) + " are not a JSON object";
        return {};
    }
    const std::string id = NewId();
    if (!Insert(id, DeviceId(), sdk, name, parsed.dump())) {
        error = "event " + std::string(name) + " could not be stored: " + db_->error();
        return {};
    }
    return id;
}

bool EventStore::Insert(const std::string& id, const std::string& device, std::string_view sdk, std::string_view name,
                        const std::string& parameters) {
    // Neither seq nor sent is given: SQLite assigns the next seq, and sent defaults to 0, so a new
    // row is waiting for upload.
    auto insert = db_->Prepare("INSERT INTO events(id, device, sdk, name, parameters, time_ms) VALUES(?, ?, ?, ?, ?, ?)");
    insert.Bind(1, id).Bind(2, device).Bind(3, sdk).Bind(4, name).Bind(5, parameters).Bind(6, NowMs());
    insert.Step();
    return insert && insert.ok();
}

std::vector<StoredEvent> EventStore::Query(const char* sql, int limit) {
    std::vector<StoredEvent> out;
    auto query = db_->Prepare(sql);
    query.Bind(1, static_cast<std::int64_t>(limit));
    while (query.Step()) out.push_back(Read(query));
    return out;
}

std::vector<StoredEvent> EventStore::Unsent(int limit) {
    static const std::string sql = std::string(kColumns) + "WHERE sent = 0 ORDER BY seq LIMIT ?";
    return Query(sql.c_str(), limit);
}

std::vector<StoredEvent> EventStore::Newest(int limit) {
    // The inner query takes the highest seqs and the outer one restores ascending order: with rows
    // 1 to 5 and a limit of 2 it picks 5 and 4, then returns 4, 5.
    return Query("SELECT id, device, sdk, name, parameters, time_ms, sent FROM "
                 "(SELECT * FROM events ORDER BY seq DESC LIMIT ?) ORDER BY seq",
                 limit);
}

bool EventStore::ForEach(const std::function<void(const StoredEvent&)>& visit) {
    static const std::string sql = std::string(kColumns) + "ORDER BY seq";
    auto query = db_->Prepare(sql.c_str());
    while (query.Step()) visit(Read(query));
    return query && query.ok();
}

bool EventStore::MarkSent(const std::vector<std::string>& ids) {
    // Marking and pruning share one transaction, so an early return leaves without committing any
    // of the marks.
    engine::SqliteTransaction transaction(*db_);
    if (!transaction.open()) return false;
    auto mark = db_->Prepare("UPDATE events SET sent = 1 WHERE id = ?");
    for (const std::string& id : ids) {
        // SQLite refuses new bindings on a statement that has been stepped until it is reset.
        mark.Reset();
        mark.Bind(1, id).Step();
        if (!mark.ok()) return false;
    }
    // Keeps the newest kSentKept sent rows and never touches unsent ones. If that limit were 3 and
    // rows 1, 2, 4, 6 and 7 were sent, 1 and 2 would go.
    auto prune = db_->Prepare(
        "DELETE FROM events WHERE sent = 1 AND seq NOT IN (SELECT seq FROM events WHERE sent = 1 ORDER BY seq DESC LIMIT ?)");
    prune.Bind(1, static_cast<std::int64_t>(kSentKept)).Step();
    return prune.ok() && transaction.Commit();
}

int EventStore::CountUnsent() {
    auto count = db_->Prepare("SELECT COUNT(*) FROM events WHERE sent = 0");
    return count.Step() ? static_cast<int>(count.Int(0)) : 0;
}

int EventStore::DropOldestUnsent(int limit) {
    // With 12 unsent events and a limit of 10 the excess is 2, so the two oldest go. Erase
    // requests are counted but never chosen. A failed count reads as 0, so nothing is dropped.
    const int excess = CountUnsent() - limit;
    if (excess <= 0) return 0;
    auto drop = db_->Prepare(
        "DELETE FROM events WHERE seq IN (SELECT seq FROM events WHERE sent = 0 AND NOT (sdk = ? AND name = ?) "
        "ORDER BY seq LIMIT ?)");
    drop.Bind(1, kForgetSdk).Bind(2, kForgetName).Bind(3, static_cast<std::int64_t>(excess)).Step();
    return drop.ok() ? excess : 0;
}

std::string EventStore::DeviceId() {
    auto read = db_->Prepare("SELECT value FROM identity WHERE key = 'device'");
    if (read.Step()) return read.Text(0);
    // Finishes the read statement before the same connection writes.
    read = {};
    const std::string id = NewId();
    auto write = db_->Prepare("INSERT OR IGNORE INTO identity(key, value) VALUES('device', ?)");
    write.Bind(1, id).Step();
    // Another connection may have made one first: theirs stands.
    auto again = db_->Prepare("SELECT value FROM identity WHERE key = 'device'");
    return again.Step() ? again.Text(0) : id;
}

bool EventStore::ForgetDevice(std::string& error) {
    // Read before the deletes, because the identity row goes too and the erase request must carry
    // the old id. The next DeviceId call after a commit makes a fresh one.
    const std::string device = DeviceId();
    engine::SqliteTransaction transaction(*db_);
    if (!transaction.open() || !db_->Exec("DELETE FROM events") || !db_->Exec("DELETE FROM identity")) {
        error = "the device could not be forgotten: " + db_->error();
        return false;
    }
    // The request is inserted in the same transaction as the deletes, so the events are not erased
    // without leaving a request to upload.
    if (!Insert(NewId(), device, kForgetSdk, kForgetName, nlohmann::json{{"device", device}}.dump()) ||
        !transaction.Commit()) {
        error = "the device could not be forgotten: " + db_->error();
        return false;
    }
    return true;
}

}  // namespace vendor
