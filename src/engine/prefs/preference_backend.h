#pragma once
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using PreferenceValue = std::variant<int, float, std::string>;

struct PreferenceChange {
    bool erased = false;
    PreferenceValue value;
};

// Changes not yet on disk. Batches are applied in order; `clearAll` empties the store first.
struct PreferenceBatch {
    std::map<std::string, PreferenceChange> changes;
    bool clearAll = false;
    bool empty() const { return changes.empty() && !clearAll; }
    // Lays `newer` over this batch, so one write gives the state after both.
    void Absorb(PreferenceBatch newer);
};

// Where preferences live. Reads come from memory; Flush hands every change since the last
// flush to the store as one unit (the engine flushes at the end of each frame).
class PreferenceBackend {
public:
    virtual ~PreferenceBackend() = default;
    const PreferenceValue* Find(const std::string& key) const;
    void Set(const std::string& key, PreferenceValue value);
    bool Delete(const std::string& key);
    void DeleteAll();
    bool Dirty() const { return dirty_; }
    // Returns false (and keeps the changes pending) when the store refused them.
    bool Flush();
    // How many flushes carried changes; a store that writes behind compares this with savedFlushes.
    long long flushes() const { return flushes_; }
    virtual long long savedFlushes() const { return flushes_; }
    // Blocks until every flushed change is durable or `timeout` passes; true when durable.
    virtual bool WaitForWrites(std::chrono::milliseconds) { return true; }

    // The engine that owns the store has its log ready: what the store found before is said now.
    virtual void Attached() {}

    // What the player should be told about their saved progress, each text once; main thread.
    std::vector<std::string> TakePlayerNotices();

protected:
    virtual bool Persist(const PreferenceBatch& batch) = 0;
    // Any thread.
    void PostPlayerNotice(std::string text);
    std::map<std::string, PreferenceValue> values_;

private:
    PreferenceBatch pending_;
    bool dirty_ = false;
    long long flushes_ = 0;
    std::mutex noticeMutex_;
    std::vector<std::string> notices_;
    std::vector<std::string> noticesPosted_;
};

// Tests and demos: nothing leaves the process.
class MemoryPreferenceBackend : public PreferenceBackend {
protected:
    bool Persist(const PreferenceBatch&) override { return true; }
};

}  // namespace engine
