/*
 * Checks how console files pick up, bound and clear their own record of log lines. The tests add
 * files through the fixture, attach them to the engine's log with Fetch or EnableStackTrace, write
 * lines and then read the record back as a list. The file's stack trace flag has to be set before
 * it is attached, since with the flag off it hears nothing. The globals and the array of loaded
 * files are static, so they belong to no single file.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "console_fixture.h"
#include "core/console/core_console.h"

using namespace com::velmor::coreconsole;
using console_test::ConsoleTest;
using engine::Color;
using engine::LogType;
using Level = CoreConsoleEnums::LogType;
using File = CoreConsoleConfiguretionFile;

namespace {

// The files are added as 01_B, 00_A, 02_C but must be listed as a, b, c, so the order follows the
// asset names. Of the two defaults, b stands before c, so its level, count and colour become the
// globals.
TEST_F(ConsoleTest, FetchingLoadsTheFolderInOrderAndTheFirstDefaultGivesTheGlobals) {
    auto b = AddFile("01_B", "B");
    auto a = AddFile("00_A", "A");
    auto c = AddFile("02_C", "C");
    // This asset lies under another path, so the size of 3 below also shows that it was passed
    // over.
    engine().resources().RegisterAsset("Elsewhere/D", std::make_shared<File>());
    for (const auto& f : {a, b, c}) f->_isStackTraceEnabled = true;
    b->_isMarkedAsDefaultSetting = true;
    b->_logType = Level::Error;
    b->_numberOfLog = 42;
    b->_colorForLog = Color(0, 0, 1, 1);
    c->_isMarkedAsDefaultSetting = true;  // a second default gives nothing
    c->_logType = Level::None;
    Fetch();
    const auto& files = CoreConsoleConfiguretionFileContainer::_arrayOfConfiguretionFile;
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0], a);
    EXPECT_EQ(files[1], b);
    EXPECT_EQ(files[2], c);
    EXPECT_EQ(File::GlobalLogType, Level::Error);
    EXPECT_EQ(File::GlobalNumberOfLog, 42);
    EXPECT_EQ(File::GlobalColorForLog, Color(0, 0, 1, 1));
    EXPECT_TRUE(a->isStackEventRegistered());
    EXPECT_FALSE(b->isStackEventRegistered()) << "the default file is left out";
    EXPECT_TRUE(c->isStackEventRegistered());
}

TEST_F(ConsoleTest, OnlyTheDefaultFileAssignsTheGlobals) {
    File plain;
    plain._logType = Level::None;
    // Without the default mark the call leaves GlobalLogType at Verbose, although the file says
    // None. The same call after marking copies None across.
    plain.AssignGlobalValueForDefaultSetting();
    EXPECT_EQ(File::GlobalLogType, Level::Verbose);
    plain._isMarkedAsDefaultSetting = true;
    plain._isStackTraceEnabled = true;
    plain.AssignGlobalValueForDefaultSetting();
    EXPECT_EQ(File::GlobalLogType, Level::None);
    EXPECT_TRUE(File::GlobalEnableStackTrace);
}

// "Net" is also the beginning of "Netter", so the channel has to match as a whole name: net gets
// two lines and netter one.
TEST_F(ConsoleTest, AFileRecordsOnlyTheLinesOfItsChannelWithKindTimeAndStack) {
    auto net = AddFile("Net", "Net");
    auto netter = AddFile("Netter", "Netter");
    auto unnamed = AddFile("Unnamed", "");
    for (const auto& f : {net, netter, unnamed}) f->_isStackTraceEnabled = true;
    Fetch();
    CoreConsole::Log("up", net.get());
    CoreConsole::LogWarning("slow", net.get());
    CoreConsole::Log("other", netter.get());
    CoreConsole::Log("plain", Color::clear(), "");
    // The text carries no channel mark, so it must not become a third entry in net's record.
    engine::Log::Info("not through the console");
    const auto record = net->listOfLogInfo();
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record[0].condition, "<color=#FFFFFF>[CoreConsole]_[Net]: up</color>");
    EXPECT_EQ(record[0].logType, LogType::Info);
    EXPECT_EQ(record[0].prefix, "Net");
    EXPECT_EQ(record[1].logType, LogType::Warning);
    // The stack of the line's writer (named where a front end installs a symbolizer).
    EXPECT_FALSE(record[0].stackTrace.empty());
    EXPECT_NE(record[0].stackTrace.Text().find('\n'), std::string::npos);
    EXPECT_EQ(netter->listOfLogInfo().size(), 1u);
    EXPECT_TRUE(unnamed->listOfLogInfo().empty()) << "an empty prefix records nothing";
    // Ticks since 0001-01-01 of a day after 2020 and a text of the same minute.
    EXPECT_GT(record[0].longTimeStamp, 637134336000000000LL);
    // A date of 10 characters, a space and a time of 8 make 19, with the first slash after two
    // digits.
    EXPECT_EQ(record[0].timeStamp.size(), 19u) << record[0].timeStamp;
    EXPECT_EQ(record[0].timeStamp[2], '/');
}

TEST_F(ConsoleTest, ARecordAtCapacityDropsItsOldestLineFirst) {
    auto file = AddFile("Net", "Net");
    file->_isStackTraceEnabled = true;
    Fetch();
    for (int i = 1; i <= 101; ++i) CoreConsole::Log(i, file.get());
    const auto record = file->listOfLogInfo();
    ASSERT_EQ(record.size(), 100u);
    EXPECT_EQ(record.front().condition, "<color=#FFFFFF>[CoreConsole]_[Net]: 2</color>");
    EXPECT_EQ(record.back().condition, "<color=#FFFFFF>[CoreConsole]_[Net]: 101</color>");
}

TEST_F(ConsoleTest, ClearingAKindRemovesExactlyItsRecordsAndKeepsTheOrder) {
    auto file = AddFile("Net", "Net");
    file->_isStackTraceEnabled = true;
    Fetch();
    // Errors at positions 0, 2 and 5.
    const bool isError[] = {true, false, true, false, false, true, false};
    // The text of a line is its position, so the lines left after clearing show which were
    // removed: 1, 3, 4 and 6 must remain, in that order.
    for (int i = 0; i < 7; ++i) {
        if (isError[i]) CoreConsole::LogError(i, file.get());
        else CoreConsole::Log(i, file.get());
    }
    EXPECT_EQ(file->GetNumberOfLog(LogType::Error), 3);
    file->ClearLog(LogType::Error);
    EXPECT_EQ(file->GetNumberOfLog(LogType::Error), 0);
    std::vector<std::string> left;
    for (const DebugInfo& d : file->listOfLogInfo()) left.push_back(d.condition);
    EXPECT_EQ(left, (std::vector<std::string>{"<color=#FFFFFF>[CoreConsole]_[Net]: 1</color>",
                                              "<color=#FFFFFF>[CoreConsole]_[Net]: 3</color>",
                                              "<color=#FFFFFF>[CoreConsole]_[Net]: 4</color>",
                                              "<color=#FFFFFF>[CoreConsole]_[Net]: 6</color>"}));
    file->ClearAllLog();
    EXPECT_TRUE(file->listOfLogInfo().empty());
}

TEST_F(ConsoleTest, TheReceiverAttachesOnceOnlyWhileRecordingIsOnAndAnUnloadedFileHearsNothing) {
    auto file = AddFile("Net", "Net");
    file->EnableStackTrace();
    EXPECT_FALSE(file->isStackEventRegistered()) << "recording is off";
    file->_isStackTraceEnabled = true;
    file->EnableStackTrace();
    file->EnableStackTrace();
    CoreConsole::Log("once", file.get());
    EXPECT_EQ(file->listOfLogInfo().size(), 1u) << "attached a single time";
    file->DisableStackTrace();
    EXPECT_FALSE(file->isStackEventRegistered());
    CoreConsole::Log("unheard", file.get());
    EXPECT_EQ(file->listOfLogInfo().size(), 1u);

    file->EnableStackTrace();
    const int listeners = engine().log().logMessageReceivedThreaded.Count();
    // The resources and the test both hold the file, so both must let go before it is destroyed.
    // Its end then has to take one listener off the log.
    engine().resources().Clear();
    file.reset();
    EXPECT_EQ(engine().log().logMessageReceivedThreaded.Count(), listeners - 1);
    engine::Log::Info("[CoreConsole]_[Net]: after the unload");  // must not reach a freed file
}

TEST_F(ConsoleTest, WritersOnSeveralThreadsAllReachTheRecordWhichStaysBounded) {
    auto file = AddFile("Net", "Net");
    file->_isStackTraceEnabled = true;
    file->_numberOfLog = 333;
    Fetch();
    constexpr int kThreads = 4, kLines = 200;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([&file] {
            for (int i = 0; i < kLines; ++i) engine::Log::Warning("[CoreConsole]_[Net]: line");
            (void)file;
        });
    // The main thread reads and clears the record meanwhile.
    int largest = 0;
    for (int i = 0; i < 100; ++i) {
        largest = std::max(largest, static_cast<int>(file->listOfLogInfo().size()));
        // The writers send warnings, so clearing Info competes with them for the record without
        // removing a line, and the final counts stay exact.
        if (i % 10 == 0) file->ClearLog(LogType::Info);
    }
    // The counts below are exact only once the last writer has finished.
    for (std::thread& w : writers) w.join();
    EXPECT_LE(largest, 333);
    // appended() still counts lines that were dropped since: 4 * 200 = 800 written, of which 333
    // are kept.
    EXPECT_EQ(file->record().appended(), kThreads * kLines);
    const auto record = file->listOfLogInfo();
    EXPECT_EQ(record.size(), 333u);
    for (const DebugInfo& d : record) EXPECT_EQ(d.condition, "[CoreConsole]_[Net]: line");
}

}  // namespace
