#pragma once
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/preference_backend.h"
#include "engine/prefs/preference_writer.h"
#include "engine/prefs/sqlite_preference_file.h"

namespace engine {

// Shown to the player, once each.
inline constexpr const char* kProgressNotSavedNotice = "Progress can't be saved right now. It is kept while you play.";
inline constexpr const char* kProgressResetNotice = "Saved progress could not be read. Progress was reset.";

// Desktop: the preferences in an SQLite file, read once at start and written behind the frame.
// Whatever goes wrong with the file, the game plays on from memory: a damaged file is moved
// aside (never over an earlier copy) and a new store begins; a file that cannot be written
// is tried again with growing pauses. Each problem is logged once and told to the player once.
class SqlitePreferenceBackend : public PreferenceBackend {
public:
    struct Settings {
        std::string vfs;  // SQLite file layer; empty for the platform's own
        PreferenceWriter::BackOff backOff;
        // A lock held by another program is only a problem once it lasts this long.
        std::chrono::milliseconds lockPatience{5000};
    };

    explicit SqlitePreferenceBackend(const std::string& path);
    SqlitePreferenceBackend(const std::string& path, Settings settings);
    ~SqlitePreferenceBackend() override;

    // True while changes reach the file; false while they are kept in memory only.
    bool ok() const;
    const std::string& path() const { return file_.path(); }
    long long savedFlushes() const override { return writer_->written(); }
    bool WaitForWrites(std::chrono::milliseconds timeout) override { return writer_->WaitUntilWritten(timeout); }
    void Attached() override;

protected:
    bool Persist(const PreferenceBatch& batch) override;

private:
    // Opens the file, setting a damaged one aside; values are read only at start.
    SqlitePreferenceFile::Outcome Connect(std::map<std::string, PreferenceValue>* values);
    PreferenceWriter::Attempt Write(const PreferenceBatch& batch, bool last);
    void Hear(const PreferenceWriter::Attempt& attempt);
    void ReportUnsaved(const std::string& reason);
    // Logs now, or once the engine's log is ready when opening comes first.
    void Say(bool error, std::string text);

    Settings settings_;
    SqlitePreferenceFile file_;  // the writer thread's once it runs
    std::string connectError_;   // why the last Connect did not give a writable store
    mutable std::mutex statusMutex_;
    bool saving_ = true;
    bool reported_ = false;
    bool attached_ = false;
    std::vector<std::pair<bool, std::string>> held_;  // (error, text) said before Attached
    std::chrono::steady_clock::time_point failingSince_{};
    std::unique_ptr<PreferenceWriter> writer_;
};

}  // namespace engine
