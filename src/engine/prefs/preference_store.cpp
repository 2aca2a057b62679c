#include "engine/prefs/preference_store.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/log/log.h"

namespace engine {

const PreferenceValue* PreferenceBackend::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void PreferenceBackend::Set(const std::string& key, PreferenceValue value) {
    values_[key] = value;
    pending_[key] = Change{false, std::move(value)};
    dirty_ = true;
}

bool PreferenceBackend::Delete(const std::string& key) {
    if (values_.erase(key) == 0) return false;
    pending_[key] = Change{true, 0};
    dirty_ = true;
    return true;
}

void PreferenceBackend::DeleteAll() {
    values_.clear();
    pending_.clear();
    clearAll_ = true;
    dirty_ = true;
}

bool PreferenceBackend::Flush() {
    if (!dirty_) return true;
    if (!Persist(pending_, clearAll_)) return false;
    pending_.clear();
    clearAll_ = false;
    dirty_ = false;
    return true;
}

// --- SQLite ---

SqlitePreferenceBackend::SqlitePreferenceBackend(const std::string& path) : path_(path) {
    int rc = OpenAndLoad();
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) {
        // A file we cannot read is kept for inspection, and the player starts a store that saves.
        const std::string aside = path_ + ".unreadable";
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(aside + suffix, ec);
            std::filesystem::rename(path_ + suffix, aside + suffix, ec);
        }
        Log::Error("Preferences: " + path_ + " is unreadable; it was moved to " + aside + " and a new store begins");
        rc = OpenAndLoad();
    }
    if (rc != SQLITE_OK) Log::Error("Preferences: cannot open " + path_ + "; progress is kept in memory only");
}

int SqlitePreferenceBackend::OpenAndLoad() {
    int rc = Open();
    if (rc == SQLITE_OK) rc = LoadAll();
    if (rc != SQLITE_OK) Close();
    return rc;
}

void SqlitePreferenceBackend::Close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    values_.clear();
}

SqlitePreferenceBackend::~SqlitePreferenceBackend() {
    if (!db_) return;
    Flush();
    sqlite3_close(db_);
}

int SqlitePreferenceBackend::Open() {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_busy_timeout(db_, 2000);
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, "
        "ival INTEGER, fval REAL, sval TEXT);";
    rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Log::Error(std::string("Preferences: ") + sqlite3_errmsg(db_));
    return rc;
}

int SqlitePreferenceBackend::LoadAll() {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, ival, fval, sval FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st, 0);
        if (!k) continue;
        std::string key = reinterpret_cast<const char*>(k);
        switch (sqlite3_column_int(st, 1)) {
            case 0: values_[key] = static_cast<int>(sqlite3_column_int(st, 2)); break;
            case 1: values_[key] = static_cast<float>(sqlite3_column_double(st, 3)); break;
            default: {
                const unsigned char* s = sqlite3_column_text(st, 4);
                values_[key] = std::string(s ? reinterpret_cast<const char*>(s) : "");
            }
        }
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool SqlitePreferenceBackend::Persist(const std::map<std::string, Change>& changes, bool clearAll) {
    if (!db_) return true;  // memory-only after a failed open
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok && clearAll) ok = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    if (ok)
        ok = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, kind, ival, fval, sval) VALUES (?, ?, ?, ?, ?)",
                                -1, &put, nullptr) == SQLITE_OK &&
             sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?", -1, &del, nullptr) == SQLITE_OK;
    for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
        const auto& [key, change] = *it;
        sqlite3_stmt* st = change.erased ? del : put;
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
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        Log::Error(std::string("Preferences: write failed: ") + sqlite3_errmsg(db_));
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return ok;
}

// --- facade ---

namespace {
PreferenceBackend& Store() { return Engine::Current().preferences(); }
template <class T>
T Get(const std::string& key, T def) {
    const PreferenceValue* v = Store().Find(key);
    if (!v) return def;
    const T* t = std::get_if<T>(v);
    return t ? *t : def;
}
}  // namespace

int PreferenceStore::GetInt(const std::string& key, int d) { return Get<int>(key, d); }
float PreferenceStore::GetFloat(const std::string& key, float d) { return Get<float>(key, d); }
std::string PreferenceStore::GetString(const std::string& key, const std::string& d) { return Get<std::string>(key, d); }
void PreferenceStore::SetInt(const std::string& key, int v) { Store().Set(key, v); }
void PreferenceStore::SetFloat(const std::string& key, float v) { Store().Set(key, v); }
void PreferenceStore::SetString(const std::string& key, const std::string& v) { Store().Set(key, v); }
bool PreferenceStore::HasKey(const std::string& key) { return Store().Find(key) != nullptr; }
void PreferenceStore::DeleteKey(const std::string& key) { Store().Delete(key); }
void PreferenceStore::DeleteAll() { Store().DeleteAll(); }
void PreferenceStore::Save() { Store().Flush(); }

}  // namespace engine
