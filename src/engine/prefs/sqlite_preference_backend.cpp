/*
 * Loads preferences from an SQLite file at start and saves later changes through a
 * PreferenceWriter. The constructor opens the file before the writer exists; from then on Write
 * opens, commits and closes it on the writer thread, and Hear turns each outcome into status, log
 * lines and player notices. The status flags and held log lines are shared between threads under
 * statusMutex_. Log lines wait in held_ until Attached is called.
 */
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
    // Fills the in-memory values directly, so what was loaded is not recorded as a pending change.
    const SqlitePreferenceFile::Outcome outcome = Connect(&values_);
    // The progress is still the player's to play on with, even where it cannot be written.
    if (outcome == SqlitePreferenceFile::Outcome::Unavailable) file_.ReadOnly(values_);
    if (outcome != SqlitePreferenceFile::Outcome::Ok) ReportUnsaved(connectError_);
    file_.SetBusyTimeout(kWriteBusyMs);
    writer_ = std::make_unique<PreferenceWriter>(
        [this](const PreferenceBatch& batch, bool last) { return Write(batch, last); },
        [this](const PreferenceWriter::Attempt& attempt) { Hear(attempt); }, settings_.backOff);
}

SqlitePreferenceBackend::~SqlitePreferenceBackend() {
    Attached();  // a store no engine took still says what it found
    // Must happen here: Flush calls the virtual Persist, which the base destructor could no longer
    // reach. Stop then makes the last write while the members its callbacks use still exist.
    Flush();
    if (!writer_->Stop())
        Log::Error("Preferences: the last changes could not be saved to " + path() + "; they are lost");
    writer_.reset();
}

bool SqlitePreferenceBackend::ok() const {
    std::lock_guard lock(statusMutex_);
    return saving_;
}

// Opens the file and, if it is damaged, moves it aside and opens the path once more. The writer
// thread passes null, so reconnecting leaves values_ alone while other code may be reading it.
SqlitePreferenceFile::Outcome SqlitePreferenceBackend::Connect(std::map<std::string, PreferenceValue>* values) {
    SqlitePreferenceFile::Outcome outcome = file_.Open(values);
    connectError_ = file_.lastError();
    if (outcome != SqlitePreferenceFile::Outcome::Damaged) return outcome;
    const std::string aside = file_.MoveAside();
    // Without a successful move the path is not opened again, so the damaged file stays where it
    // is.
    if (aside.empty()) {
        connectError_ += "; it cannot be moved aside: " + file_.lastError();
        return SqlitePreferenceFile::Outcome::Unavailable;
    }
    Say(true, "Preferences: " + path() + " cannot be read (" + connectError_ + "); it was moved to " + aside +
                  " and progress starts afresh");
    PostPlayerNotice(kProgressResetNotice);
    // Drops whatever was read before the damage was noticed.
    if (values) values->clear();
    outcome = file_.Open(values);
    connectError_ = file_.lastError();
    return outcome;
}

bool SqlitePreferenceBackend::Persist(const PreferenceBatch& batch) {
    writer_->Submit(batch);
    // True means accepted, not saved: a failed write stays with the writer, which retries it, so
    // the base class can forget its batch.
    return true;
}

PreferenceWriter::Attempt SqlitePreferenceBackend::Write(const PreferenceBatch& batch, bool last) {
    PreferenceWriter::Attempt attempt;
    if (!file_.isOpen() && Connect(nullptr) != SqlitePreferenceFile::Outcome::Ok) {
        attempt.busy = file_.lastFailureWasBusy();
        attempt.reason = connectError_;
        return attempt;
    }
    // Set before each commit, because the attempt made while stopping has no later retry and is
    // given 2000 ms rather than 200.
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
        // Recovery is logged only if the failure was; a short lock passes without a word.
        const bool wasReported = reported_;
        saving_ = true;
        reported_ = false;
        lock.unlock();
        if (wasReported) Say(false, "Preferences: saving to " + path() + " works again");
        return;
    }
    // Only the first failure in a row sets the start, so patience is measured over the whole run
    // of failures.
    if (saving_) failingSince_ = attempt.started;
    saving_ = false;
    // Other errors are reported at once, a held lock only after lockPatience: with 5 seconds, busy
    // failures starting at 10 s stay quiet until an outcome heard at 15 s or later.
    if (reported_ || (attempt.busy && now - failingSince_ < settings_.lockPatience)) return;
    // Released first, since ReportUnsaved locks the same mutex.
    lock.unlock();
    ReportUnsaved(attempt.reason);
}

void SqlitePreferenceBackend::ReportUnsaved(const std::string& reason) {
    {
        std::lock_guard lock(statusMutex_);
        saving_ = false;
        // Keeps Hear from repeating the report on every retry until a write succeeds.
        reported_ = true;
    }
    Say(true, "Preferences: cannot save to " + path() + " (" + reason +
                  "); progress is kept in memory and saving is tried again");
    PostPlayerNotice(kProgressNotSavedNotice);
}

void SqlitePreferenceBackend::Say(bool error, std::string text) {
    {
        std::lock_guard lock(statusMutex_);
        if (!attached_) {
            held_.emplace_back(error, std::move(text));
            return;
        }
    }
    if (error) Log::Error(text);
    else Log::Info(text);
}

void SqlitePreferenceBackend::Attached() {
    std::vector<std::pair<bool, std::string>> held;
    {
        std::lock_guard lock(statusMutex_);
        attached_ = true;
        // Taken out under the lock but said after it, because Say locks too. attached_ is already
        // set, so the lines go to the log instead of back into held_; a second call finds nothing
        // left to say.
        held.swap(held_);
    }
    for (auto& [error, text] : held) Say(error, std::move(text));
}

}  // namespace engine
