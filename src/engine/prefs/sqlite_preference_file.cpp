/*
 * Stores typed preferences in one SQLite table, a row per key, and reduces SQLite's result codes
 * to the few outcomes a caller acts on. Open connects, checks whose database it is before writing,
 * sets up the journal and the table, then loads the rows; Commit later applies batches on that
 * same connection. The methods share db_, lastError_ and lastBusy_. A failure while opening closes
 * the connection, but a failed Commit leaves it open, so the batch can be tried again. Nothing
 * here takes a lock, so one thread at a time may use an object.
 */
#include "engine/prefs/sqlite_preference_file.h"

#include <sqlite3.h>

#include <cctype>
#include <cstring>
#include <limits>
#include <set>

#include "engine/log/log.h"
#include "engine/storage/sqlite_file_aside.h"

namespace engine {

namespace {

// Stored ints are 64-bit in SQLite; the game's are 32-bit. A value out of range is kept as near
// as it fits, never wrapped into a different number.
int SaturatedInt(sqlite3_int64 stored, const std::string& key) {
    constexpr sqlite3_int64 lo = std::numeric_limits<int>::min();
    constexpr sqlite3_int64 hi = std::numeric_limits<int>::max();
    if (stored >= lo && stored <= hi) return static_cast<int>(stored);
    // With a 32-bit int, a stored 3000000000 is above hi and reads as 2147483647. Only the value
    // in memory is changed; the row keeps its number until the key is written again.
    const int kept = stored < lo ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    Log::Warning("Preferences: stored " + key + " " + std::to_string(stored) + " is out of the int range; read as " +
                 std::to_string(kept));
    return kept;
}

// Percent-encodes bytes outside the plain set, so that a ? or # in the path is not taken for the
// start of the query or fragment. A space (0x20) becomes %20: c >> 4 picks '2' and c & 15 picks
// '0'. The query is appended as it stands.
std::string FileUri(const std::string& path, const char* query) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    // The unsigned type keeps bytes above 127 from turning negative, which isalnum does not accept
    // and which would index hex out of its range.
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?" + query;
}

}  // namespace

SqlitePreferenceFile::SqlitePreferenceFile(std::string path, std::string vfs)
    : path_(std::move(path)), vfs_(std::move(vfs)) {}

SqlitePreferenceFile::~SqlitePreferenceFile() { Close(); }

void SqlitePreferenceFile::Close() {
    // SQLite refuses to close a connection with live statements, so the methods here finalize
    // theirs before they can reach this.
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void SqlitePreferenceFile::SetBusyTimeout(int milliseconds) {
    // Remembered as well as applied, because the timeout belongs to one connection and Open has to
    // set it again on the next.
    busyTimeoutMs_ = milliseconds;
    if (db_) sqlite3_busy_timeout(db_, milliseconds);
}

SqlitePreferenceFile::Outcome SqlitePreferenceFile::Fail(int rc, const std::string& what) {
    // An extended code carries its primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
    // 517 & 0xff is 5, SQLITE_BUSY.
    lastBusy_ = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
    // The message belongs to the connection, so it has to be copied before Close.
    const char* message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    lastError_ = what + ": " + (message ? message : sqlite3_errstr(rc));
    Close();
    const int primary = rc & 0xff;
    // Only these two codes speak of the content itself. A lock, a full disk or a missing folder
    // ends as Unavailable, so a sound file is not reported as damaged.
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Outcome::Damaged : Outcome::Unavailable;
}

SqlitePreferenceFile::Outcome SqlitePreferenceFile::Open(std::map<std::string, PreferenceValue>* values) {
    Close();
    lastError_.clear();
    lastBusy_ = false;
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             vfs_.empty() ? nullptr : vfs_.c_str());
    // A failed open can still hand back a handle; Fail reads the message from it and closes it.
    if (rc != SQLITE_OK) return Fail(rc, "cannot open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    // SQLite may open a write-protected file for reading only and still report success, so this
    // has to be asked.
    const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
    // Looked at before anything is written: another program's database is left as it was.
    bool hasTable = false;
    // On any other outcome CheckSchema has already closed the connection and set lastError_, so
    // there is nothing left to do but pass it on.
    if (Outcome schema = CheckSchema(hasTable); schema != Outcome::Ok) return schema;
    if (!readOnly) {
        // Switching to WAL can write to the file, so it waits for the schema check. FULL syncs the
        // log at each commit; a lower setting could lose the latest commits in a power cut.
        rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "cannot set up");
    }
    if (!hasTable && !readOnly) {
        rc = sqlite3_exec(db_,
                          "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
                          "ival INTEGER, fval REAL, sval TEXT);",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, "cannot create the table");
    }
    // hasTable still describes the file as it was found, so a table created just above is not
    // read: it has no rows.
    if (values && hasTable) {
        rc = LoadAll(*values);
        if (rc != SQLITE_OK) {
            // A failure halfway leaves some keys loaded; the map is emptied so that part of a
            // store is not taken for the whole.
            values->clear();
            return Fail(rc, "cannot read");
        }
    }
    if (readOnly) {
        lastError_ = "the file is read-only";
        Close();
        return Outcome::ReadOnly;
    }
    return Outcome::Ok;
}

// Our store holds one table of known columns, or nothing yet. Any other database in its place
// belongs to someone else and must not be written into.
SqlitePreferenceFile::Outcome SqlitePreferenceFile::CheckSchema(bool& hasTable) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_schema WHERE type = 'table'", -1, &st, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "cannot read the schema");
    int tables = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ++tables;
        const unsigned char* name = sqlite3_column_text(st, 0);
        // The flag is only ever raised here, so the caller must pass it in as false.
        if (name && std::strcmp(reinterpret_cast<const char*>(name), "prefs") == 0) hasTable = true;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return Fail(rc, "cannot read the schema");
    if (!hasTable) {
        // A database with no tables, such as a file Open has just created, passes with hasTable
        // false. One table of another name and no prefs gives Damaged.
        if (tables == 0) return Outcome::Ok;
        lastError_ = "it is a database of another program (no prefs table)";
        Close();
        return Outcome::Damaged;
    }
    rc = sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info('prefs')", -1, &st, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, "cannot read the schema");
    std::set<std::string> columns;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        if (const unsigned char* name = sqlite3_column_text(st, 0)) columns.insert(reinterpret_cast<const char*>(name));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return Fail(rc, "cannot read the schema");
    // Only the names are compared: extra columns are accepted and column types are not looked at.
    for (const char* needed : {"key", "kind", "ival", "fval", "sval"}) {
        if (!columns.count(needed)) {
            lastError_ = std::string("its prefs table has no column ") + needed;
            Close();
            return Outcome::Damaged;
        }
    }
    return Outcome::Ok;
}

// Returns an SQLite code and leaves the connection open, so that the caller can still fetch the
// message. Rows are added to whatever the map already holds.
int SqlitePreferenceFile::LoadAll(std::map<std::string, PreferenceValue>& values) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, ival, fval, sval FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st, 0);
        // SQLite lets a TEXT PRIMARY KEY be NULL; such a row has no key to be stored under.
        if (!k) continue;
        std::string key = reinterpret_cast<const char*>(k);
        // The numbers must match the ones Commit binds: 0 reads ival, 1 reads fval, and any other
        // kind is taken as text, with NULL read as an empty string.
        switch (sqlite3_column_int(st, 1)) {
            case 0: values[key] = SaturatedInt(sqlite3_column_int64(st, 2), key); break;
            case 1: values[key] = static_cast<float>(sqlite3_column_double(st, 3)); break;
            default: {
                const unsigned char* s = sqlite3_column_text(st, 4);
                values[key] = std::string(s ? reinterpret_cast<const char*>(s) : "");
            }
        }
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool SqlitePreferenceFile::ReadOnly(std::map<std::string, PreferenceValue>& values) {
    // Read-only access still wants the journal's index file; where even that cannot be made the
    // file is read as it stands, which is right for a store nobody else writes at this moment.
    for (const char* query : {"mode=ro", "immutable=1"}) {
        Close();
        // SQLite reads these options only from a file: URI opened with SQLITE_OPEN_URI, hence the
        // encoded path.
        const std::string uri = FileUri(path_, query);
        if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                            vfs_.empty() ? nullptr : vfs_.c_str()) != SQLITE_OK)
            continue;
        bool hasTable = false;
        // A failed CheckSchema overwrites lastError_, while the caller still needs the reason from
        // before this call.
        const std::string kept = lastError_;
        if (CheckSchema(hasTable) == Outcome::Ok && hasTable && LoadAll(values) == SQLITE_OK) {
            lastError_ = kept;
            Close();
            return true;
        }
        lastError_ = kept;
        values.clear();
    }
    Close();
    return false;
}

bool SqlitePreferenceFile::Commit(const PreferenceBatch& batch) {
    lastBusy_ = false;
    if (!db_) {
        lastError_ = "the store is not open";
        return false;
    }
    // Takes the write lock at once, so waiting for another writer happens here, under the busy
    // timeout, and not in the middle of the batch. From here rc holds the first failure, and the
    // steps after it are skipped.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // The wipe comes before the changes: a batch with clearAll and one new value ends with just
    // that row.
    if (rc == SQLITE_OK && batch.clearAll) rc = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, kind, ival, fval, sval) VALUES (?, ?, ?, ?, ?)",
                                -1, &put, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?", -1, &del, nullptr);
    for (auto it = batch.changes.begin(); rc == SQLITE_OK && it != batch.changes.end(); ++it) {
        const auto& [key, change] = *it;
        sqlite3_stmt* st = change.erased ? del : put;
        // One statement serves many rows, and it must be reset before it is bound again. Without
        // clearing, an int written after a string would keep the old text in sval.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (!change.erased) {
            if (auto* i = std::get_if<int>(&change.value)) {
                sqlite3_bind_int(st, 2, 0);
                sqlite3_bind_int(st, 3, *i);
            } else if (auto* f = std::get_if<float>(&change.value)) {
                sqlite3_bind_int(st, 2, 1);
                sqlite3_bind_double(st, 4, *f);
            } else {
                sqlite3_bind_int(st, 2, 2);
                sqlite3_bind_text(st, 5, std::get<std::string>(change.value).c_str(), -1, SQLITE_TRANSIENT);
            }
        }
        rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    lastBusy_ = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
    // Read before the rollback, which would replace the message.
    lastError_ = std::string("write failed: ") + sqlite3_errmsg(db_);
    // After a failed BEGIN, or an error on which SQLite rolled back by itself, autocommit is on
    // and there is nothing to undo. After a busy COMMIT the transaction is still open, and the
    // next BEGIN would fail.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

std::string SqlitePreferenceFile::MoveAside() {
    // The connection has to let go of the file before it is renamed.
    Close();
    return MoveSqliteFileAside(path_, lastError_);
}

}  // namespace engine
