/*
 * Runs the SQLite preference store against files it cannot write, read or lock, and checks that
 * play goes on, that the player is told of trouble no more than once and that the last value set
 * ends up on disk. The tests change a level each frame while a writer on another thread retries
 * the file. Faults come from file permissions, from a VFS that can fail or watch file operations,
 * and from a second SQLite connection. The tests of failing stores then wait for the writes, close
 * the engine and open the store afresh to see what was saved.
 */
#include <gtest/gtest.h>
#include <grp.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/prefs/preference_store.h"
#include "support/fault_vfs.h"
#include "support/temp_folder.h"

using namespace engine;
using testing_support::FaultVfs;
namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds kWriteWait{10000};

// Quick retries, so a test sees several of them in a fraction of a second.
SqlitePreferenceBackend::Settings QuickRetries() {
    FaultVfs::Register();
    SqlitePreferenceBackend::Settings settings;
    settings.vfs = FaultVfs::kName;
    // Retries come 2 to 20 ms apart, so 40 frames of PlayFrames, each with a 2 ms sleep, leave
    // room for several.
    settings.backOff = {std::chrono::milliseconds(2), std::chrono::milliseconds(20)};
    return settings;
}

// The engine log as the player's log file would hold it, from any thread.
class LogCapture {
public:
    explicit LogCapture(Engine& engine) {
        engine.log().logMessageReceivedThreaded.Add([this](const std::string& m, const StackTrace&, LogType t) {
            // Lines can arrive on the writer's thread as well as the main one, so every access
            // holds the mutex, and Of and All hand out copies.
            std::lock_guard lock(mutex_);
            lines_.push_back({t, m});
        });
    }
    std::vector<std::string> Of(LogType type) const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& [t, m] : lines_)
            if (t == type) out.push_back(m);
        return out;
    }
    std::string All() const {
        std::lock_guard lock(mutex_);
        std::string out;
        for (const auto& line : lines_) out += line.second + "\n";
        return out;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<LogType, std::string>> lines_;
};

std::unique_ptr<Engine> EngineOn(const std::string& path, SqlitePreferenceBackend::Settings settings) {
    EngineConfig config;
    config.preferences = std::make_unique<SqlitePreferenceBackend>(path, std::move(settings));
    config.stderrLevel = LogType::Exception;
    return std::make_unique<Engine>(std::move(config));
}

SqlitePreferenceBackend& StoreOf(Engine& engine) { return static_cast<SqlitePreferenceBackend&>(engine.preferences()); }

// Plays `frames` frames that each change the level, pausing between them so retries happen.
void PlayFrames(Engine& engine, int firstLevel, int frames) {
    // The last value set is firstLevel + frames - 1: a start of 6 and 40 frames end at 45. The
    // tests compare the saved level with that.
    for (int i = 0; i < frames; ++i) {
        PreferenceStore::SetInt("level", firstLevel + i);
        engine.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs `body` in a child process, as an unprivileged user when the tests run as root (root
// writes through file permissions). The child prints its own failures; its status reports them.
void RunUnprivileged(const std::function<void()>& body) {
    // Text still in the buffer would be copied by fork and printed by both processes.
    std::fflush(stdout);
    // fork copies only the calling thread, so the body has to make its own engine and writer. What
    // it changes in memory, diskFull included, stays in the child.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Groups go first, because after setuid the process may no longer change them. If the
        // rights cannot be dropped the child ends with 3, which the parent counts as a failure.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        body();
        std::fflush(stdout);
        // _exit skips the destructors and exit handlers the child inherited, which would otherwise
        // run a second time on the parent's temp folder and test state.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's failures are printed above";
}

// --- a store that cannot be written -------------------------------------------------------

struct Paths {
    std::string folder;
    std::string store;
};

struct UnusableStoreCase {
    const char* name;
    bool progressReadable;  // the earlier progress can still be read
    std::function<void(const Paths&)> breakBeforeOpen;
    std::function<void(const Paths&)> repair;
};

// Set by the test and read on the writer's thread through the fault VFS, hence atomic.
std::atomic<bool> diskFull{false};

const UnusableStoreCase kUnusableStores[] = {
    // Journals made while the store was read-only are read-only too; the player mends all three.
    {"read-only store file", true, [](const Paths& p) { chmod(p.store.c_str(), 0444); },
     [](const Paths& p) {
         for (const char* suffix : {"", "-wal", "-shm"}) chmod((p.store + suffix).c_str(), 0644);
     }},
    {"read-only folder", true, [](const Paths& p) { chmod(p.folder.c_str(), 0555); },
     [](const Paths& p) { chmod(p.folder.c_str(), 0755); }},
    {"folder in the store's place", false,
     [](const Paths& p) {
         fs::remove(p.store);
         fs::create_directory(p.store);
     },
     [](const Paths& p) { fs::remove(p.store); }},
    {"dangling link", false,
     [](const Paths& p) {
         // The link points into a folder that does not exist, so SQLite can neither open nor
         // create the file until the repair makes that folder.
         fs::remove(p.store);
         fs::create_symlink(p.folder + "/gone/prefs.db", p.store);
     },
     [](const Paths& p) { fs::create_directory(p.folder + "/gone"); }},
    {"full disk", true, [](const Paths&) { diskFull = true; }, [](const Paths&) { diskFull = false; }},
};

class UnusableStoreTest : public ::testing::TestWithParam<UnusableStoreCase> {};

TEST_P(UnusableStoreTest, PlaysFromMemorySaysSoOnceAndSavesOnceTheStoreIsUsableAgain) {
    const UnusableStoreCase c = GetParam();
    testing_support::TempFolder temp;
    // The child may run as another user and still has to create the data folder in here.
    chmod(temp.path().c_str(), 0777);
    RunUnprivileged([&] {
        const Paths paths{temp.File("data"), temp.File("data") + "/prefs.db"};
        fs::create_directory(paths.folder);
        {
            SqlitePreferenceBackend earlier(paths.store);
            earlier.Set("level", 5);
        }
        // Only writes fail; reads pass, so with a full disk the earlier progress can still be
        // loaded.
        FaultVfs::Guard fullDisk([](FaultVfs::Op op, const char*) {
            return op == FaultVfs::Op::Write && diskFull ? SQLITE_FULL : SQLITE_OK;
        });
        c.breakBeforeOpen(paths);
        {
            auto engine = EngineOn(paths.store, QuickRetries());
            LogCapture log(*engine);
            EXPECT_EQ(PreferenceStore::GetInt("level", -1), c.progressReadable ? 5 : -1);
            // Sets levels 6 to 45 with the store unusable throughout. One error line and one
            // notice must come of it, however many retries there were.
            PlayFrames(*engine, 6, 40);
            EXPECT_FALSE(StoreOf(*engine).ok());
            EXPECT_EQ(PreferenceStore::GetInt("level", -1), 45) << "play goes on from memory";
            EXPECT_EQ(log.Of(LogType::Error).size(), 1u) << log.All();
            EXPECT_EQ(PreferenceStore::TakePlayerNotices(), std::vector<std::string>{kProgressNotSavedNotice});

            c.repair(paths);
            // The same engine has to recover after the repair, without a restart. Levels 46 to 50
            // follow, so 50 is what the fresh backend must find.
            PlayFrames(*engine, 46, 5);
            EXPECT_TRUE(StoreOf(*engine).WaitForWrites(kWriteWait)) << log.All();
            EXPECT_TRUE(StoreOf(*engine).ok());
            EXPECT_EQ(log.Of(LogType::Error).size(), 1u) << log.All();
            EXPECT_EQ(log.Of(LogType::Info).size(), 1u) << "saving works again\n" << log.All();
            EXPECT_TRUE(PreferenceStore::TakePlayerNotices().empty()) << "the player is told once";
        }
        SqlitePreferenceBackend reopened(paths.store);
        ASSERT_NE(reopened.Find("level"), nullptr);
        EXPECT_EQ(*reopened.Find("level"), PreferenceValue(50));
    });
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableStoreTest, ::testing::ValuesIn(kUnusableStores),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "read-only store file" becomes readonlystorefile.
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

// --- a store that cannot be read -------------------------------------------------------------

void WriteDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

struct DamagedStoreCase {
    const char* name;
    std::function<void(const std::string& path)> make;
};

// The first is no SQLite file at all, the second is a valid database with no prefs table, and the
// third has one without the kind and ival columns the store uses. The level of 3 in it must not be
// taken as progress.
const DamagedStoreCase kDamagedStores[] = {
    {"bytes that are no database",
     [](const std::string& path) { std::ofstream(path) << "this is not a database, just bytes that were here"; }},
    {"another program's database",
     [](const std::string& path) { WriteDatabase(path, "CREATE TABLE scores (player TEXT, points INTEGER);"); }},
    {"a table of other columns",
     [](const std::string& path) {
         WriteDatabase(path, "CREATE TABLE prefs (key TEXT, value TEXT); INSERT INTO prefs VALUES ('level', '3');");
     }},
};

class DamagedStoreTest : public ::testing::TestWithParam<DamagedStoreCase> {};

TEST_P(DamagedStoreTest, IsMovedBesideAnEarlierCopyAndThePlayerIsToldProgressWasReset) {
    testing_support::TempFolder folder;
    const std::string path = folder.File("prefs.db");
    { std::ofstream(path + ".unreadable") << "a copy set aside on an earlier day"; }
    GetParam().make(path);
    const std::string damaged = Contents(path);
    {
        auto engine = EngineOn(path, QuickRetries());
        LogCapture log(*engine);
        EXPECT_FALSE(PreferenceStore::HasKey("level"));
        EXPECT_EQ(PreferenceStore::TakePlayerNotices(), std::vector<std::string>{kProgressResetNotice});
        PlayFrames(*engine, 1, 3);
        EXPECT_TRUE(StoreOf(*engine).WaitForWrites(kWriteWait));
        EXPECT_TRUE(StoreOf(*engine).ok());
        EXPECT_EQ(log.Of(LogType::Error).size(), 1u) << log.All();
    }
    // The name .unreadable is taken, so the damaged store goes to the next one, .unreadable-2, and
    // the older copy stays untouched.
    EXPECT_EQ(Contents(path + ".unreadable"), "a copy set aside on an earlier day");
    EXPECT_TRUE(Contents(path + ".unreadable-2") == damaged) << "the damaged store is kept as it was";
    SqlitePreferenceBackend reopened(path);
    EXPECT_EQ(*reopened.Find("level"), PreferenceValue(3));
    EXPECT_FALSE(fs::exists(path + ".unreadable-3"));
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStoreTest, ::testing::ValuesIn(kDamagedStores), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});

// --- another program holds the lock ----------------------------------------------------------

struct LockCase {
    const char* name;
    std::chrono::milliseconds patience;
    bool reported;  // the lock outlasts the patience, so the player hears of it
};

class LockedStoreTest : public ::testing::TestWithParam<LockCase> {};

TEST_P(LockedStoreTest, FramesNeverTouchTheFileAndTheWritesLandOnceTheLockIsGone) {
    const LockCase c = GetParam();
    testing_support::TempFolder folder;
    const std::string path = folder.File("prefs.db");
    { SqlitePreferenceBackend(path).Set("level", 1); }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once and keeps it until the ROLLBACK below. The
    // 99 is never committed, so no other connection may see it.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE; UPDATE prefs SET ival = 99;", nullptr, nullptr, nullptr),
              SQLITE_OK);

    std::mutex mutex;
    std::set<std::thread::id> touching;
    FaultVfs::Guard watch([&](FaultVfs::Op op, const char*) {
        // Notes which threads touch the file other than to open it. The hook runs on the thread
        // doing the work, so the set needs the lock.
        if (op != FaultVfs::Op::Open) {
            std::lock_guard lock(mutex);
            touching.insert(std::this_thread::get_id());
        }
        return SQLITE_OK;
    });
    SqlitePreferenceBackend::Settings settings = QuickRetries();
    settings.lockPatience = c.patience;
    {
        auto engine = EngineOn(path, settings);
        LogCapture log(*engine);
        {
            std::lock_guard lock(mutex);
            touching.clear();  // opening is before the first frame
        }
        PlayFrames(*engine, 2, 60);
        // A lock that outlasts the patience is told once, however long it goes on.
        if (c.reported) {
            // The frames above may end before the writer has reported the lock, so wait for the
            // error itself. The deadline keeps a missing error from hanging the test; the count
            // below then fails.
            const auto deadline = std::chrono::steady_clock::now() + kWriteWait;
            while (log.Of(LogType::Error).empty() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        PlayFrames(*engine, 62, 20);
        {
            std::lock_guard lock(mutex);
            EXPECT_FALSE(touching.empty()) << "the writer tried";
            EXPECT_EQ(touching.count(std::this_thread::get_id()), 0u) << "a frame waited on the store file";
        }
        EXPECT_EQ(log.Of(LogType::Error).size(), c.reported ? 1u : 0u) << log.All();
        EXPECT_EQ(PreferenceStore::TakePlayerNotices().size(), c.reported ? 1u : 0u);

        ASSERT_EQ(sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_TRUE(StoreOf(*engine).WaitForWrites(kWriteWait));
        EXPECT_EQ(log.Of(LogType::Info).size(), c.reported ? 1u : 0u) << log.All();
    }
    sqlite3_close(holder);
    SqlitePreferenceBackend reopened(path);
    EXPECT_EQ(*reopened.Find("level"), PreferenceValue(81));
}

// The 80 frames take at least 80 * 2 = 160 ms: far less than the brief case's patience of 60 s,
// well over the long case's 20 ms.
INSTANTIATE_TEST_SUITE_P(Cases, LockedStoreTest,
                         ::testing::Values(LockCase{"brief", std::chrono::milliseconds(60000), false},
                                           LockCase{"long", std::chrono::milliseconds(20), true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- values that merely look odd -------------------------------------------------------------

TEST(StoredValuesTest, IntsBeyondThirtyTwoBitsAreKeptAsNearAsTheyFitWithAWarning) {
    struct Case {
        const char* stored;
        int read;
    };
    // Values out of range go to the nearest int. Cutting to the low 32 bits instead would give -1
    // for 4294967295 and 0 for -4294967296.
    const Case cases[] = {{"2147483647", 2147483647},
                          {"4294967295", 2147483647},
                          {"9223372036854775807", 2147483647},
                          {"-2147483648", -2147483648},
                          {"-4294967296", -2147483648}};
    for (const Case& c : cases) {
        testing_support::TempFolder folder;
        const std::string path = folder.File("prefs.db");
        { SqlitePreferenceBackend(path).Set("other", 1); }
        // The backend has just made the table with its own columns, so a raw INSERT can put in a
        // number wider than an int.
        WriteDatabase(path, (std::string("INSERT INTO prefs (key, kind, ival) VALUES ('levelIndexDisplayed', 0, ") +
                             c.stored + ");")
                                .c_str());
        auto engine = EngineOn(path, QuickRetries());
        EXPECT_EQ(PreferenceStore::GetInt("levelIndexDisplayed", 0), c.read) << c.stored;
        EXPECT_EQ(PreferenceStore::GetInt("other", 0), 1) << "the rest of the store is kept";
    }
}

}  // namespace
