#pragma once
#include <map>
#include <memory>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

using PreferenceValue = std::variant<int, float, std::string>;

// Where preferences live. Reads come from memory; Flush makes every change since the last
// flush durable at once (the engine flushes at the end of each frame).
class PreferenceBackend {
public:
    virtual ~PreferenceBackend() = default;
    const PreferenceValue* Find(const std::string& key) const;
    void Set(const std::string& key, PreferenceValue value);
    bool Delete(const std::string& key);
    void DeleteAll();
    bool Dirty() const { return dirty_; }
    // Returns false (and keeps the changes pending) when the store could not be written.
    bool Flush();

protected:
    struct Change {
        bool erased = false;
        PreferenceValue value;
    };
    // Persists pending changes atomically; `all` is true after DeleteAll.
    virtual bool Persist(const std::map<std::string, Change>& changes, bool clearAll) = 0;
    std::map<std::string, PreferenceValue> values_;

private:
    std::map<std::string, Change> pending_;
    bool clearAll_ = false;
    bool dirty_ = false;
};

// Tests: nothing leaves the process.
class MemoryPreferenceBackend : public PreferenceBackend {
protected:
    bool Persist(const std::map<std::string, Change>&, bool) override { return true; }
};

// Desktop: an SQLite file in the data folder, written in one transaction per flush under a
// write-ahead log, so a crash at any moment leaves the last completed flush readable.
class SqlitePreferenceBackend : public PreferenceBackend {
public:
    // An unreadable file is moved aside to "<path>.unreadable" and a new store begins; when even
    // that fails (unwritable folder) the store works from memory and says so.
    explicit SqlitePreferenceBackend(const std::string& path);
    ~SqlitePreferenceBackend() override;
    bool ok() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

protected:
    bool Persist(const std::map<std::string, Change>& changes, bool clearAll) override;

private:
    // SQLite result codes.
    int OpenAndLoad();
    int Open();
    int LoadAll();
    void Close();
    std::string path_;
    ::sqlite3* db_ = nullptr;
};

// Static facade over the current engine's store. A value read as another type than it was
// written returns the caller's default.
struct PreferenceStore {
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
};

}  // namespace engine
