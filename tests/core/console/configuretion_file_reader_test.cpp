/*
 * Feeds text to the channel file parser and checks both halves of its result: the file object with
 * its fields and the list of problems.
 */
#include <gtest/gtest.h>

#include "core/console/configuretion_file_reader.h"

using namespace com::velmor::coreconsole;
using engine::Color;
using Level = CoreConsoleEnums::LogType;
using File = CoreConsoleConfiguretionFile;

namespace {

// The text mixes what editors leave behind: a byte order mark, a comment, one CRLF line, a blank
// line and no newline at the end. None of these may count as a problem.
TEST(ConfiguretionFileReaderTest, ReadsEveryFieldADesignerSets) {
    const auto read = ConfiguretionFileReader::Parse(
        "\xEF\xBB\xBF# a channel\n"
        "name = Network\r\n"
        "prefix = Net\n"
        "isMarkedAsDefaultSetting = true\n"
        "isLinkedWithDefaultSetting = true\n"
        "\n"
        "logType = Error\n"
        "isStackTraceEnabled = true\n"
        "numberOfLog = 250\n"
        "colorForLog = #102030\n"
        "colorForWarning = #FFFFFF80\n"
        "colorForLogError = #00ff00\n"
        "clearLogType = Warning",
        "net.txt");
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(read.problems.empty()) << read.problems.front();
    const File& f = *read.file;
    EXPECT_EQ(f._name, "Network");
    EXPECT_EQ(f._prefix, "Net");
    EXPECT_TRUE(f._isMarkedAsDefaultSetting);
    EXPECT_TRUE(f._isLinkedWithDefaultSetting);
    EXPECT_EQ(f._logType, Level::Error);
    EXPECT_TRUE(f._isStackTraceEnabled);
    EXPECT_EQ(f._numberOfLog, 250);
    // Two hex digits per channel, divided by 255: 10, 20 and 30 are 16, 32 and 48. Without a
    // fourth pair alpha is 1; 80 in the next colour is 128.
    EXPECT_EQ(f._colorForLog, Color(16.f / 255.f, 32.f / 255.f, 48.f / 255.f, 1.f));
    EXPECT_EQ(f._colorForWarning, Color(1, 1, 1, 128.f / 255.f));
    EXPECT_EQ(f._colorForLogError, Color(0, 1, 0, 1));
    EXPECT_EQ(f._clearLogType, engine::LogType::Warning);
}

TEST(ConfiguretionFileReaderTest, ABadLineIsNamedWithItsPlaceAndKeepsTheDefault) {
    struct Case {
        std::string line, problem;
    } cases[] = {
        {"logType = Loud", "net.txt:2: logType: expected Verbose, Info, Error or None, not \"Loud\""},
        {"numberOfLog = 5", "net.txt:2: numberOfLog: expected a whole number from 10 to 333, not \"5\""},
        {"numberOfLog = 1e3", "net.txt:2: numberOfLog: expected a whole number from 10 to 333, not \"1e3\""},
        {"colorForLog = red", "net.txt:2: colorForLog: expected a colour #RRGGBB or #RRGGBBAA, not \"red\""},
        {"colorForLog = #12345G", "net.txt:2: colorForLog: expected a colour #RRGGBB or #RRGGBBAA, not \"#12345G\""},
        {"isStackTraceEnabled = yes", "net.txt:2: isStackTraceEnabled: expected true or false, not \"yes\""},
        {"volume = 3", "net.txt:2: unknown key \"volume\""},
        {"just words", "net.txt:2: expected \"key = value\""},
    };
    for (const Case& c : cases) {
        const auto read = ConfiguretionFileReader::Parse("prefix = Net\n" + c.line + "\n", "net.txt");
        ASSERT_EQ(read.problems.size(), 1u) << c.line;
        EXPECT_EQ(read.problems[0], c.problem);
        const File& f = *read.file;
        EXPECT_EQ(f._prefix, "Net") << "the rest of the file is kept";
        EXPECT_EQ(f._logType, Level::Verbose);
        EXPECT_EQ(f._numberOfLog, 100);
        EXPECT_EQ(f._colorForLog, File::kDefaultColorForLog);
        EXPECT_FALSE(f._isStackTraceEnabled);
    }
}

}  // namespace
