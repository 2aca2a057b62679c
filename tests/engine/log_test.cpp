/*
 * Checks the engine log from the call to the listener and the file: who hears a line, on which
 * thread, with what trace, and how it is written. The fixture records lines twice, through the
 * listener run on the main thread and through the one run on whichever thread logged. A line from
 * another thread reaches the main listener only when a frame runs, so tests of such lines join the
 * thread, run a frame and then check. The log file tests write inside an inner scope and read the
 * file back once that scope has closed it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <map>
#include <mutex>
#include <thread>

#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

using namespace engine;

namespace {

struct Heard {
    std::string message;
    std::string stackTrace;
    LogType type;
    std::thread::id thread;
};

class LogTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine().log().logMessageReceived.Add([this](const std::string& m, const StackTrace& st, LogType t) {
            mainHeard.push_back({m, st.Text(), t, std::this_thread::get_id()});
        });
        engine().log().logMessageReceivedThreaded.Add([this](const std::string& m, const StackTrace& st, LogType t) {
            anyHeard.push_back({m, st.Text(), t, std::this_thread::get_id()});
        });
    }
    // anyHeard is filled on the logging thread without a lock, so a test that logs from another
    // thread joins it before logging again or reading either list.
    std::vector<Heard> mainHeard, anyHeard;
};

TEST_F(LogTest, ListenersHearEachLineWithItsKindAndStackTraceForProblems) {
    Log::Debug("debug");
    Log::Info("info");
    Log::Warning("warning");
    Log::Error("error");
    Log::Exception("exception");
    ASSERT_EQ(mainHeard.size(), 4u) << "debug lines are below the listener level";
    const LogType kinds[] = {LogType::Info, LogType::Warning, LogType::Error, LogType::Exception};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(mainHeard[i].type, kinds[i]);
        EXPECT_EQ(mainHeard[i].message, anyHeard[i].message);
        EXPECT_EQ(mainHeard[i].stackTrace.empty(), i == 0) << mainHeard[i].message;
    }
    EXPECT_EQ(mainHeard[1].message, "warning");
}

TEST_F(LogTest, DebugLinesAreSkippedUntilSomeoneListensAtDebugLevel) {
    EXPECT_FALSE(Log::DebugEnabled());
    Log::Debug("unheard");
    CaptureDebugLines();
    EXPECT_TRUE(Log::DebugEnabled());
    Log::Debug("heard");
    ASSERT_EQ(mainHeard.size(), 1u);
    EXPECT_EQ(mainHeard[0].message, "heard");
    EXPECT_EQ(mainHeard[0].type, LogType::Debug);
}

TEST_F(LogTest, ALineFromAnotherThreadReachesTheMainListenerOnTheNextFrame) {
    std::thread worker([] { Log::Warning("from a worker"); });
    // Read before the join, because a joined std::thread gives back the empty id.
    const std::thread::id workerId = worker.get_id();
    worker.join();
    // The join has returned, so the threaded listener has already run on the worker. The main
    // listener must have heard nothing until a frame runs.
    ASSERT_EQ(anyHeard.size(), 1u);
    EXPECT_EQ(anyHeard[0].thread, workerId);
    EXPECT_TRUE(mainHeard.empty());
    RunFrames(1);
    ASSERT_EQ(mainHeard.size(), 1u);
    EXPECT_EQ(mainHeard[0].message, "from a worker");
    EXPECT_EQ(mainHeard[0].thread, std::this_thread::get_id());
    EXPECT_FALSE(mainHeard[0].stackTrace.empty());
}

TEST_F(LogTest, AListenerThatLogsOrFailsDoesNotHearItselfAgain) {
    int calls = 0;
    // This listener logs and throws on each call. Neither its echo nor a report of its failure may
    // come back to a main listener, even two frames later.
    engine().log().logMessageReceived.Add([&](const std::string&, const StackTrace&, LogType) {
        ++calls;
        Log::Info("echo");
        throw std::runtime_error("listener broke");
    });
    Log::Info("once");
    RunFrames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(mainHeard.size(), 1u);
}

TEST(LogThreadsTest, WritersOnSeveralThreadsLoseNoLineWhileListenersComeAndGo) {
    testing_support::TempFolder folder;
    EngineConfig config;
    config.dataFolder = folder.File("data");
    config.stderrLevel = LogType::Exception;
    Engine engine(std::move(config));
    // A symbolizer that is not thread-safe, as the debug information reader is not.
    const Platform before = *InstalledPlatform();
    Platform platform;
    // Plain and unguarded, this counts right only if the engine lets one lookup run at a time. The
    // yield below widens the window in which a second lookup would find it at 2.
    int inside = 0;
    platform.describeCodeAddress = [&inside](std::uintptr_t) {
        EXPECT_EQ(++inside, 1) << "one lookup at a time";
        std::this_thread::yield();
        --inside;
        return std::string("Writer() (at writer.cpp:1)");
    };
    // The platform is process-wide and its lambda refers to the local counter, so the saved
    // platform has to be put back before this test returns.
    InstallPlatform(platform);
    constexpr int kThreads = 4, kLines = 300;
    std::mutex heardMutex;
    std::map<std::string, int> heardOnWriters;
    int heardOnMain = 0;
    engine.log().logMessageReceivedThreaded.Add([&](const std::string& m, const StackTrace& stack, LogType type) {
        // Several writers can be in this listener at once, so the lock guards the map. Text() is
        // what names the addresses, so calling it here sends lookups to the symbolizer from
        // several threads.
        std::lock_guard lock(heardMutex);
        ++heardOnWriters[m];
        if (type == LogType::Warning) {
            EXPECT_NE(stack.Text().find("(at "), std::string::npos) << m;
        }
    });
    engine.log().logMessageReceived.Add([&](const std::string&, const StackTrace&, LogType) { ++heardOnMain; });
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) Log::Warning("writer " + std::to_string(t) + " line " + std::to_string(i));
        });
    // Meanwhile the main thread keeps changing the listener lists and writing itself.
    int tag = 0;
    // The address of tag identifies the listener, so each pass takes out just the one it added,
    // while writers may be going through the same list.
    for (int i = 0; i < 200; ++i) {
        engine.log().logMessageReceivedThreaded.Add([](const std::string&, const StackTrace&, LogType) {}, nullptr, &tag);
        Log::Info("main " + std::to_string(i));
        engine.log().logMessageReceivedThreaded.Remove(nullptr, &tag);
    }
    for (std::thread& w : writers) w.join();
    // The writers are joined first, so this one frame must hand over everything of theirs still
    // waiting.
    engine.RunFrame();
    EXPECT_EQ(heardOnMain, kThreads * kLines + 200) << "lines from other threads reach the main listener";
    EXPECT_EQ(static_cast<int>(heardOnWriters.size()), kThreads * kLines + 200);
    for (const auto& [line, times] : heardOnWriters) EXPECT_EQ(times, 1) << line;

    // The engine is still running, so the lines must already be in the file without a shutdown to
    // flush them.
    std::ifstream file(folder.File("data/log.txt"));
    int whole = 0;
    // Counts lines that start with the writers' prefix, which leaves out trace lines and the main
    // thread's info lines. Two writes run together on one line would count once and leave the
    // total short of 4 * 300 = 1200.
    for (std::string line; std::getline(file, line);)
        if (line.rfind("[Warning] writer ", 0) == 0 && line.find(" line ") != std::string::npos) ++whole;
    EXPECT_EQ(whole, kThreads * kLines) << "every line reaches the file whole";
    InstallPlatform(before);
}

TEST(LogFileTest, TheDataFolderGetsALogFileAtItsLevel) {
    testing_support::TempFolder folder;
    const std::string dataFolder = folder.File("data/nested");
    {
        EngineConfig config;
        config.dataFolder = dataFolder;
        config.stderrLevel = LogType::Exception;
        Engine engine(std::move(config));
        // Listeners now take debug lines, so the one below is not skipped at its source, and its
        // absence from the file shows that the file keeps its own level.
        engine.log().SetListenerLevel(LogType::Debug);
        Log::Debug("not in the file");
        Log::Info("started");
        Log::Error("broken", SceneObject::Create("crate"));
    }
    std::ifstream file(dataFolder + "/log.txt");
    ASSERT_TRUE(file) << "no log file";
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("[Info] started\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("[Error] broken (crate)\n"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("not in the file"), std::string::npos);
}

TEST(LogFileTest, LinesReachTheFileWithTheirControlBytesEscaped) {
    testing_support::TempFolder folder;
    const std::string dataFolder = folder.File("data");
    std::string heard;
    {
        EngineConfig config;
        config.dataFolder = dataFolder;
        config.stderrLevel = LogType::Exception;
        Engine engine(std::move(config));
        engine.log().logMessageReceived.Add(
            [&](const std::string& m, const StackTrace&, LogType) { heard = m; });
        // Holds an escape byte, a newline and, in the object's name, a bell byte. The file gets
        // the first and last as the four visible characters \x1b and \x07, while the newline stays
        // a real one.
        Log::Warning("Level \x1b[2Jnamed\nover two lines", SceneObject::Create("chunk\x07"));
    }
    std::ifstream file(dataFolder + "/log.txt");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("[Warning] Level \\x1b[2Jnamed\nover two lines (chunk\\x07)\n"), std::string::npos)
        << text.str();
    EXPECT_EQ(heard, "Level \x1b[2Jnamed\nover two lines") << "listeners hear the line as written";
}

std::string FileText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(LogFileTest, ABoundedLogMovesAsideAtItsSizeAndKeepsOnlyTheNewestFiles) {
    testing_support::TempFolder folder;
    const std::string path = folder.File("log.txt");
    constexpr long kBound = 200;
    {
        FileSink sink(path, kBound, 2);
        ASSERT_TRUE(sink.ok());
        // Each line takes 14 or 15 bytes with its [Info] prefix and newline, 890 in all. The
        // current file and two older ones, each under 240 bytes, cannot hold that much, so the
        // first lines must be gone.
        for (int i = 0; i < 60; ++i) sink.Write({"line " + std::to_string(i), {}, LogType::Info, ""});
    }
    for (const std::string& name : {path, path + ".1", path + ".2"}) {
        EXPECT_TRUE(std::filesystem::exists(name)) << name;
        // One line may carry a file past the bound before it moves aside.
        EXPECT_LT(std::filesystem::file_size(name), static_cast<std::uintmax_t>(kBound + 40)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(path + ".3"));
    EXPECT_NE(FileText(path).find("line 59"), std::string::npos) << "the newest line is in the current file";
    EXPECT_EQ(FileText(path + ".2").find("line 0\n"), std::string::npos) << "the oldest lines were dropped";

    // Reopening a file already over the bound starts a fresh one rather than growing it.
    std::ofstream(path, std::ios::app) << std::string(kBound, 'x') << '\n';
    const std::string before = FileText(path);
    { FileSink again(path, kBound, 2); }
    EXPECT_EQ(FileText(path + ".1"), before);
    EXPECT_TRUE(FileText(path).empty());
}

// The log file writes the traces of warnings and worse, not those a console channel asked of
// every info line.
TEST(StackTraceTest, TheLogFileWritesTheTracesOfProblemsOnly) {
    testing_support::TempFolder folder;
    const std::string path = folder.File("log.txt");
    {
        FileSink sink(path);
        // Both lines carry the same ready-made trace, so the kind of line alone decides whether it
        // is written.
        StackTrace trace("Game::Row() (at /src/game/row.cpp:12)\n");
        sink.Write({"an info line", trace, LogType::Info, ""});
        sink.Write({"a warning", trace, LogType::Warning, ""});
    }
    EXPECT_EQ(FileText(path), "[Info] an info line\n[Warning] a warning\nGame::Row() (at /src/game/row.cpp:12)\n");
}

}  // namespace
