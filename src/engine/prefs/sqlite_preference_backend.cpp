#include "engine/prefs/sqlite_preference_backend.h"

#include "engine/log/log.h"

namespace engine {

namespace {
// Writes behind the frame may wait a little for a lock; at exit a little longer.
constexpr int kWriteBusyMs = 200;
constexpr int kLastWriteBusyMs = 2000;
}  // namespace

SqlitePreferenceBackend::SqlitePreferenceBackend(const std::string& path) : SqlitePreferenceBackend(path, Settings{}) {}

SqlitePreferenceBackend::SqlitePreferenceBackend(const std::string& path, Settings settings)
    : settings_(std::move(settings)), file_(path, settings_.vfs) {
    const SqlitePreferenceFile::Outcome outcome = Connect(&values_);
    if (outcome != SqlitePreferenceFile::Outcome::Ok) ReportUnsaved(connectError_);
    file_.SetBusyTimeout(kWriteBusyMs);
    writer_ = std::make_unique<PreferenceWriter>(
        [this](const PreferenceBatch& batch, bool last) { return Write(batch, last); },
        [this](const PreferenceWriter::Attempt& attempt) { Hear(attempt); }, settings_.backOff);
}

SqlitePreferenceBackend::~SqlitePreferenceBackend() {
    Flush();
    if (!writer_->Stop())
        Log::Error("Preferences: the last changes could not be saved to " + path() + "; they are lost");
    writer_.reset();
}

bool SqlitePreferenceBackend::ok() const {
    std::lock_guard lock(statusMutex_);
    return saving_;
}

SqlitePreferenceFile::Outcome SqlitePreferenceBackend::Connect(std::map<std::string, PreferenceValue>* values) {
    SqlitePreferenceFile::Outcome outcome = file_.Open(values);
    connectError_ = file_.lastError();
    if (outcome != SqlitePreferenceFile::Outcome::Damaged) return outcome;
    const std::string aside = file_.MoveAside();
    if (aside.empty()) {
        connectError_ += "; it cannot be moved aside: " + file_.lastError();
        return SqlitePreferenceFile::Outcome::Unavailable;
    }
    Log::Error("Preferences: " + path() + " cannot be read (" + connectError_ + "); it was moved to " + aside +
               " and progress starts afresh");
    PostPlayerNotice(kProgressResetNotice);
    if (values) values->clear();
    outcome = file_.Open(values);
    connectError_ = file_.lastError();
    return outcome;
}

bool SqlitePreferenceBackend::Persist(const PreferenceBatch& batch) {
    writer_->Submit(batch);
    return true;
}

PreferenceWriter::Attempt SqlitePreferenceBackend::Write(const PreferenceBatch& batch, bool last) {
    PreferenceWriter::Attempt attempt;
    if (!file_.isOpen() && Connect(nullptr) != SqlitePreferenceFile::Outcome::Ok) {
        attempt.busy = file_.lastFailureWasBusy();
        attempt.reason = connectError_;
        return attempt;
    }
    file_.SetBusyTimeout(last ? kLastWriteBusyMs : kWriteBusyMs);
    attempt.ok = file_.Commit(batch);
    if (!attempt.ok) {
        attempt.busy = file_.lastFailureWasBusy();
        attempt.reason = file_.lastError();
        // Reopened on the next try: the file may have been replaced or made writable meanwhile.
        if (!attempt.busy) file_.Close();
    }
    return attempt;
}

void SqlitePreferenceBackend::Hear(const PreferenceWriter::Attempt& attempt) {
    const auto now = std::chrono::steady_clock::now();
    std::unique_lock lock(statusMutex_);
    if (attempt.ok) {
        const bool wasReported = reported_;
        saving_ = true;
        reported_ = false;
        lock.unlock();
        if (wasReported) Log::Info("Preferences: saving to " + path() + " works again");
        return;
    }
    if (saving_) failingSince_ = now;
    saving_ = false;
    if (reported_ || (attempt.busy && now - failingSince_ < settings_.lockPatience)) return;
    lock.unlock();
    ReportUnsaved(attempt.reason);
}

void SqlitePreferenceBackend::ReportUnsaved(const std::string& reason) {
    {
        std::lock_guard lock(statusMutex_);
        saving_ = false;
        reported_ = true;
    }
    Log::Error("Preferences: cannot save to " + path() + " (" + reason +
               "); progress is kept in memory and saving is tried again");
    PostPlayerNotice(kProgressNotSavedNotice);
}

}  // namespace engine
