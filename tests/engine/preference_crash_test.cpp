/*
 * Kills a process in the middle of saving preferences and checks that the reopened store holds one
 * whole frame, no older than the last one reported durable. One test kills the child from outside
 * after a random time; the other makes the child kill itself just before its n-th write or sync
 * and raises n until a child survives. In both, the child sends durable frame numbers through a
 * pipe, and the parent reads them and waits for the child to end before it opens the store.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/prefs/preference_store.h"
#include "support/fault_vfs.h"
#include "support/temp_folder.h"

using namespace engine;

namespace {

// Frames share this many keys per type, so the store keeps the values of the last eight frames.
// Frame 9 writes "int1" over the value of frame 1, and after frame 20 the slots hold frames 13 to
// 20.
constexpr int kSlots = 8;

// What frame `frame` writes, so a reader can tell which frame each stored value came from.
std::string SlotKey(const char* kind, long long frame) { return kind + std::to_string(frame % kSlots); }
// Halves of whole numbers this small are exact in a float, so the stored value can be compared for
// equality: frame 7 gives 3.5.
float FloatOf(long long frame) { return static_cast<float>(frame) * 0.5f; }

// The child: continues from the last stored frame, writes every type each frame, and reports
// the last frame the store says is durable. Never returns.
[[noreturn]] void WriteFramesUntilKilled(const std::string& path, int reportFd) {
    EngineConfig config;
    config.preferences = std::make_unique<SqlitePreferenceBackend>(path);
    config.stderrLevel = LogType::Error;
    Engine engine(std::move(config));
    // The static calls need the engine above to exist. A new store gives 0, and after an earlier
    // kill the count goes on from the stored frame.
    long long frame = PreferenceStore::GetInt("frame", 0);
    const long long start = frame;
    for (int i = 0; i < 1000000; ++i) {
        ++frame;
        PreferenceStore::SetInt("frame", static_cast<int>(frame));
        PreferenceStore::SetInt(SlotKey("int", frame), static_cast<int>(frame));
        PreferenceStore::SetFloat(SlotKey("float", frame), FloatOf(frame));
        PreferenceStore::SetString(SlotKey("text", frame), "frame " + std::to_string(frame));
        engine.RunFrame();
        // Every frame flushes once, so the durable flushes count the durable frames.
        const long long durable = start + engine.preferences().savedFlushes();
        // Eight bytes are far below the size up to which a pipe write is atomic, so a kill cannot
        // leave half a number in the pipe.
        if (write(reportFd, &durable, sizeof durable) != sizeof durable) break;
    }
    // Ends the child without running the exit handlers and stream flushes it inherited from the
    // test process.
    _exit(0);
}

// Runs a writer child for `lifetime`, kills it, and returns the last frame it reported (0: none).
long long RunAndKill(const std::string& path, std::chrono::milliseconds lifetime) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork");
    if (child == 0) {
        close(fds[0]);
        WriteFramesUntilKilled(path, fds[1]);
    }
    // While the parent holds a write end, the pipe never reports its end, even after the child has
    // died.
    close(fds[1]);
    std::string bytes;
    char buffer[4096];
    // Gives false on a timeout, at the end of the pipe and on an error, so the caller can use it
    // both for timed reads and for draining.
    auto readSome = [&](int timeoutMs) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) return false;
        bytes.append(buffer, static_cast<size_t>(n));
        return true;
    };
    const auto deadline = std::chrono::steady_clock::now() + lifetime;
    // Reading while the child runs keeps the pipe from filling up and blocking it. The extra
    // millisecond makes up for the cast rounding down, which would otherwise give a zero timeout
    // just before the deadline.
    for (auto now = std::chrono::steady_clock::now(); now < deadline; now = std::chrono::steady_clock::now())
        readSome(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count()) + 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Numbers sent before the kill are still in the pipe, and they count as promises the store has
    // to keep.
    while (readSome(0)) {
    }
    close(fds[0]);
    long long last = 0;
    // Rounds down to whole numbers: 20 bytes give 16, and the last number then starts at byte 8.
    const size_t whole = bytes.size() / sizeof last * sizeof last;
    if (whole > 0) std::memcpy(&last, bytes.data() + whole - sizeof last, sizeof last);
    return last;
}

TEST(PreferenceCrashTest, AKilledWriterLosesNothingFromItsCompletedFrames) {
    testing_support::TempFolder folder;
    const std::string path = folder.File("prefs.db");
    const unsigned seed = std::random_device{}();
    // The seed repeats the lifetimes, though where in a write each kill lands still depends on
    // timing.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> lifetimeMs(5, 250);

    long long reportedEver = 0;
    // All rounds use the same store, so later kills hit a file that has already been recovered
    // from earlier ones.
    for (int kill = 0; kill < 20; ++kill) {
        const long long reported = RunAndKill(path, std::chrono::milliseconds(lifetimeMs(random)));
        // A child killed before its first report gives 0, which must not lower what earlier rounds
        // promised.
        reportedEver = std::max(reportedEver, reported);

        SqlitePreferenceBackend reopened(path);
        ASSERT_TRUE(reopened.ok()) << "unreadable after kill " << kill;
        const PreferenceValue* stored = reopened.Find("frame");
        // A store without the key is acceptable only as long as no frame has ever been durable.
        if (!stored) {
            ASSERT_EQ(reportedEver, 0) << "kill " << kill;
            continue;
        }
        const long long frame = std::get<int>(*stored);
        // Frames are committed whole: the store holds the state after one frame, at least the
        // last one reported durable (the writer may commit more before the child reports it).
        ASSERT_GE(frame, reportedEver) << "kill " << kill;
        // Checks the frames whose slots have not been reused: stored frame 3 gives 1 to 3, stored
        // frame 20 gives 13 to 20.
        for (long long f = std::max(1LL, frame - kSlots + 1); f <= frame; ++f) {
            ASSERT_EQ(*reopened.Find(SlotKey("int", f)), PreferenceValue(static_cast<int>(f))) << "frame " << f;
            ASSERT_EQ(*reopened.Find(SlotKey("float", f)), PreferenceValue(FloatOf(f))) << "frame " << f;
            ASSERT_EQ(*reopened.Find(SlotKey("text", f)), PreferenceValue("frame " + std::to_string(f)))
                << "frame " << f;
        }
        // A frame seen in the reopened store counts as promised too, even if the child never got
        // to report it.
        reportedEver = frame;
    }
    RecordProperty("framesWritten", static_cast<int>(reportedEver));
    EXPECT_GT(reportedEver, 0) << "the writer never completed a frame";
}

// Frames whose every write and sync is a place to die at: the child kills itself just before
// the n-th one. Each frame waits until it is durable before it is reported.
constexpr int kStepFrames = 4;

[[noreturn]] void WriteFramesDyingAtOperation(const std::string& path, int reportFd, int dieAt) {
    // Atomic because the store may write from a thread other than the one that calls Set.
    std::atomic<int> operations{0};
    // Set up before the store is opened, so the writes and syncs made while opening are places to
    // die at as well.
    testing_support::FaultVfs::Guard die([&](testing_support::FaultVfs::Op op, const char*) {
        if ((op == testing_support::FaultVfs::Op::Write || op == testing_support::FaultVfs::Op::Sync) &&
            ++operations == dieAt)
            raise(SIGKILL);
        return SQLITE_OK;
    });
    SqlitePreferenceBackend::Settings settings;
    settings.vfs = testing_support::FaultVfs::kName;
    SqlitePreferenceBackend store(path, settings);
    for (long long frame = 1; frame <= kStepFrames; ++frame) {
        store.Set("frame", static_cast<int>(frame));
        store.Set(SlotKey("int", frame), static_cast<int>(frame));
        store.Set(SlotKey("text", frame), "frame " + std::to_string(frame));
        store.Flush();
        // Reporting comes after the wait, so a number in the pipe stands for a frame that is
        // already durable. A failure here leaves with status 2, which the parent tells apart from
        // a full run.
        if (!store.WaitForWrites(std::chrono::seconds(10))) _exit(2);
        if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(2);
    }
    // The store is not destroyed here, so whatever it would do on closing is not among the kill
    // points.
    _exit(0);
}

TEST(PreferenceCrashTest, AKillAtEveryWriteAndSyncLeavesAWholeReadableFrame) {
    int dieAt = 1;
    for (; dieAt < 400; ++dieAt) {
        SCOPED_TRACE("killed at write or sync " + std::to_string(dieAt));
        // A fresh folder for each kill point makes every child start from nothing, so the n-th
        // operation falls in the same kind of run.
        testing_support::TempFolder folder;
        const std::string path = folder.File("prefs.db");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // Text still buffered would be copied into the child by fork and could be printed twice.
        std::fflush(stdout);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteFramesDyingAtOperation(path, fds[1], dieAt);
        }
        close(fds[1]);
        long long reported = 0;
        // Ends when the child's death closes the last write end, leaving the last whole number
        // that was sent.
        for (long long frame = 0; read(fds[0], &frame, sizeof frame) == sizeof frame;) reported = frame;
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);

        SqlitePreferenceBackend reopened(path);
        EXPECT_TRUE(reopened.ok());
        // A damaged store is moved to this name and replaced by an empty one, so ok() alone would
        // not show the damage.
        EXPECT_FALSE(std::filesystem::exists(path + ".unreadable")) << "the store was found damaged";
        const PreferenceValue* stored = reopened.Find("frame");
        // A child that died before its first commit leaves no frame. Zero then skips the slot loop
        // and passes only if nothing was reported.
        const long long frame = stored ? std::get<int>(*stored) : 0;
        EXPECT_GE(frame, reported) << "a durable frame was lost";
        for (long long f = std::max(1LL, frame - kSlots + 1); f <= frame; ++f) {
            const PreferenceValue* slot = reopened.Find(SlotKey("int", f));
            ASSERT_NE(slot, nullptr) << "frame " << f;
            EXPECT_EQ(*slot, PreferenceValue(static_cast<int>(f)));
            EXPECT_EQ(*reopened.Find(SlotKey("text", f)), PreferenceValue("frame " + std::to_string(f)));
        }
        // A normal exit means dieAt is larger than the number of operations in a full run. If a
        // run made 30, the child with dieAt 31 survives and ends the loop.
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(frame, kStepFrames);
            break;  // it lived through every write and sync there was
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    RecordProperty("killPoints", dieAt - 1);
    EXPECT_GT(dieAt, kStepFrames * 2) << "too few writes and syncs to kill at";
    // The loop leaves dieAt at 400 if no child survived, so this fails when the limit was too low
    // to cover a full run.
    EXPECT_LT(dieAt, 400) << "never ran to the end";
}

}  // namespace
