#pragma once
#include <map>
#include <string>

#include "engine/prefs/preference_backend.h"

struct sqlite3;

namespace engine {

// One connection to the SQLite file that holds the preferences. Every write is one transaction
// under a write-ahead log with full syncs, so a crash at any moment leaves the last commit.
class SqlitePreferenceFile {
public:
    enum class Outcome {
        Ok,           // open and writable
        ReadOnly,     // readable, values loaded, but nothing can be written: closed again
        Damaged,      // not a database, corrupt, or a database of another program
        Unavailable,  // cannot be opened now (missing folder, lock, full disk, not a file, ...)
    };

    // `vfs` names an SQLite file layer; empty for the platform's own.
    SqlitePreferenceFile(std::string path, std::string vfs = "");
    ~SqlitePreferenceFile();
    SqlitePreferenceFile(const SqlitePreferenceFile&) = delete;
    SqlitePreferenceFile& operator=(const SqlitePreferenceFile&) = delete;

    // Opens, creating an empty store when there is none, and reads every value into `values`
    // when given. Anything but Ok leaves the file closed; lastError() says why.
    Outcome Open(std::map<std::string, PreferenceValue>* values);
    // Reads the values without writing anything, for a store that cannot be opened for writing
    // (a read-only folder); the file is closed afterwards. False when even that fails.
    bool ReadOnly(std::map<std::string, PreferenceValue>& values);
    bool Commit(const PreferenceBatch& batch);
    void Close();
    bool isOpen() const { return db_ != nullptr; }
    void SetBusyTimeout(int milliseconds);

    const std::string& path() const { return path_; }
    const std::string& lastError() const { return lastError_; }
    // True when the last failure was another connection holding the lock.
    bool lastFailureWasBusy() const { return lastBusy_; }

    // Moves the file and its journals to the first "<path>.unreadable[-N]" that no earlier copy
    // holds. Returns the new name, or "" (with lastError) when nothing could be moved.
    std::string MoveAside();

private:
    Outcome Fail(int rc, const std::string& what);
    Outcome CheckSchema(bool& hasTable);
    int LoadAll(std::map<std::string, PreferenceValue>& values);

    std::string path_;
    std::string vfs_;
    ::sqlite3* db_ = nullptr;
    int busyTimeoutMs_ = 2000;
    std::string lastError_;
    bool lastBusy_ = false;
};

}  // namespace engine
