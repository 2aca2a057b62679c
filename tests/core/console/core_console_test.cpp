/*
 * Writes through the console's static calls and compares the captured lines by text, kind and
 * count. A message passes a level gate, gains a header, an optional prefix and optional colour
 * markup, and lands in logLines, where LastLine and Logged look it up. Level, colour and prefix
 * come from the call and the static globals, from a configuration file object, or from an ID that
 * is resolved to such a file. Globals and logLines are shared between steps, so a test sets the
 * globals before it writes and clears the lines before it counts again.
 */
#include <gtest/gtest.h>

#include "console_fixture.h"
#include "core/console/core_console.h"

using namespace com::velmor::coreconsole;
using console_test::ConsoleTest;
using engine::Color;
using engine::LogType;
using Level = CoreConsoleEnums::LogType;
using File = CoreConsoleConfiguretionFile;

namespace {

// One row of the gate table: the level to set, then whether a line of each of the three families
// must come through.
struct GateCase {
    Level level;
    bool plain, warning, error;
};

TEST_F(ConsoleTest, EachFamilyIsWrittenOnlyAtTheLevelsItsGateLetsThrough) {
    // Info and Error differ only for plain lines, and warnings need Verbose: at Info a warning is
    // dropped although the plain line passes.
    const GateCase cases[] = {{Level::Verbose, true, true, true},
                              {Level::Info, true, false, true},
                              {Level::Error, false, false, true},
                              {Level::None, false, false, false}};
    for (const GateCase& c : cases) {
        File::GlobalLogType = c.level;
        // The same three texts are written at each level, so a line left from the row before would
        // satisfy Logged and hide a closed gate.
        logLines.clear();
        CoreConsole::Log("plain", Color::clear(), "");
        CoreConsole::LogWarning("warning", Color::clear(), "");
        CoreConsole::LogError("error", Color::clear(), "");
        // The level is cast to int so that a failure names the row in which it happened.
        EXPECT_EQ(Logged("[CoreConsole]: plain"), c.plain) << static_cast<int>(c.level);
        EXPECT_EQ(Logged("[CoreConsole]: warning"), c.warning) << static_cast<int>(c.level);
        EXPECT_EQ(Logged("[CoreConsole]: error"), c.error) << static_cast<int>(c.level);
    }
}

TEST_F(ConsoleTest, ALineCarriesItsColourMarkupPrefixAndTheKindOfItsFamily) {
    struct Case {
        // This pointer type picks one overload, taking message, colour and prefix, from several of
        // the same name. The tag encloses the whole line, header and prefix included, and the kind
        // comes from the function called, not from the colour.
        void (*write)(const ConsoleMessage&, Color, std::string_view);
        Color color;
        std::string prefix;
        LogType kind;
        std::string line;
    } cases[] = {
        {&CoreConsole::Log, Color::clear(), "", LogType::Info, "[CoreConsole]: hello"},
        {&CoreConsole::Log, Color(1, 1, 1, 1), "", LogType::Info, "<color=#FFFFFF>[CoreConsole]: hello</color>"},
        {&CoreConsole::LogWarning, File::kDefaultColorForWarning, "Net", LogType::Warning,
         "<color=#FFEB04>[CoreConsole]_[Net]: hello</color>"},
        // Black with alpha is a colour; only the all-zero colour means none.
        {&CoreConsole::LogError, Color(0, 0, 0, 1), "A", LogType::Error, "<color=#000000>[CoreConsole]_[A]: hello</color>"},
    };
    for (const Case& c : cases) {
        c.write("hello", c.color, c.prefix);
        EXPECT_EQ(LastLine().text, c.line);
        EXPECT_EQ(LastLine().type, c.kind) << c.line;
    }
}

TEST_F(ConsoleTest, MessagesOfEveryKindAndNoneAreWrittenAsText) {
    // The cast gives the null a string type. A null text still yields a line, with nothing after
    // the header.
    CoreConsole::Log(static_cast<const char*>(nullptr), Color::clear(), "");
    EXPECT_EQ(LastLine().text, "[CoreConsole]: ");
    CoreConsole::Log(42, Color::clear(), "");
    EXPECT_EQ(LastLine().text, "[CoreConsole]: 42");
    CoreConsole::Log(0.5f, Color::clear(), "");
    EXPECT_EQ(LastLine().text, "[CoreConsole]: 0.5");
    // A bool is written as the word with a capital T, neither as 1 nor in lower case.
    CoreConsole::Log(true, Color::clear(), "");
    EXPECT_EQ(LastLine().text, "[CoreConsole]: True");
}

TEST_F(ConsoleTest, AFileWritesWithItsOwnLevelColoursAndPrefix) {
    auto file = AddFile("Net", "Net");
    // Level and colour are the file's own here: Error drops the plain line, and green turns into
    // 00FF00 for the error line. The global None would have dropped both.
    file->_logType = Level::Error;
    file->_colorForLogError = Color(0, 1, 0, 1);
    File::GlobalLogType = Level::None;  // not the file's concern
    CoreConsole::Log("dropped", file.get());
    CoreConsole::LogError("kept", file.get());
    // The count proves that the plain line was dropped; LastLine alone would also pass if both had
    // been written.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(LastLine().text, "<color=#00FF00>[CoreConsole]_[Net]: kept</color>");
}

TEST_F(ConsoleTest, ALinkedFileFollowsLaterChangesOfTheGlobalsButKeepsItsPrefix) {
    auto file = AddFile("Linked", "Mine");
    file->_isLinkedWithDefaultSetting = true;
    // The file's own level and blue stand in contrast to the globals. If either were used, the
    // first line would be dropped or carry 0000FF instead of FF0000.
    file->_logType = Level::None;
    file->_colorForLog = Color(0, 0, 1, 1);
    File::GlobalLogType = Level::Info;
    File::GlobalColorForLog = Color(1, 0, 0, 1);
    CoreConsole::Log("one", file.get());
    // Info blocks warnings, so this adds nothing and LastLine below still finds the plain line.
    CoreConsole::LogWarning("dropped at Info", file.get());
    EXPECT_EQ(LastLine().text, "<color=#FF0000>[CoreConsole]_[Mine]: one</color>");
    // The file is not touched between the two writes, so the new values can only show up if a
    // linked file looks at the globals at the time of use. A clear global colour removes the
    // markup and does not fall back to the file's blue.
    File::GlobalColorForLog = Color::clear();
    File::GlobalNumberOfLog = 17;
    File::GlobalEnableStackTrace = true;
    CoreConsole::Log("two", file.get());
    EXPECT_EQ(LastLine().text, "[CoreConsole]_[Mine]: two");
    EXPECT_EQ(file->NumberOfLog(), 17);
    EXPECT_TRUE(file->IsStackTraceEnabled());
    EXPECT_EQ(logLines.size(), 2u);
}

TEST_F(ConsoleTest, AnIdentifierReachesTheFileAtItsIndexOrWritesPlainly) {
    auto only = AddFile("Default", "Only");
    // One file is present, so index 0 is the only valid one: DefaultSettings finds it and
    // GameEvent, with ID 1, lies past the end.
    Fetch();
    CoreConsole::Log("first", ConfiguretionFileID::DefaultSettings);
    EXPECT_EQ(LastLine().text, "<color=#FFFFFF>[CoreConsole]_[Only]: first</color>");

    logLines.clear();
    CoreConsole::Log("event", ConfiguretionFileID::GameEvent);
    // A bad ID costs an extra line, not the message: the error comes first, then the text without
    // prefix or colour. The size is asserted before indexing so that a short list stops the test.
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_EQ(logLines[0].type, LogType::Error);
    EXPECT_EQ(logLines[0].text, "[CoreConsole]: Invalid Enum = GameEvent : ID = 1");
    EXPECT_EQ(logLines[1].text, "[CoreConsole]: event");

    logLines.clear();
    CoreConsole::LogWarning("nobody", ConfiguretionFileID::none);
    ASSERT_EQ(logLines.size(), 1u) << "none is no mistake";
    EXPECT_EQ(logLines[0].text, "[CoreConsole]: nobody");

    logLines.clear();
    // A value with no enumerator has no name to print, so the number takes its place and 7 appears
    // twice in the report.
    CoreConsole::LogError("odd", static_cast<ConfiguretionFileID>(7));
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_EQ(logLines[0].text, "[CoreConsole]: Invalid Enum = 7 : ID = 7");
    EXPECT_EQ(logLines[1].text, "[CoreConsole]: odd");
}

// Copies the context name of a record into a string the test holds, so the result can be read
// after the sink has been handed to the log. A later record overwrites an earlier one.
struct ContextSink : engine::LogSink {
    explicit ContextSink(std::string& out) : out(out) {}
    void Write(const engine::LogRecord& r) override { out = r.contextName; }
    std::string& out;
};

TEST_F(ConsoleTest, ContextObjectsTravelWithTheLine) {
    engine::SceneObject* crate = nullptr;
    // The object is created inside the scene's build callback, so crate is still null until the
    // load has run.
    LoadTestScene([&] { crate = engine::SceneObject::Create("crate"); });
    std::string heardContext;
    engine().log().AddSink(std::make_shared<ContextSink>(heardContext));
    CoreConsole::Log("with context", crate, Color::clear(), "");
    EXPECT_EQ(heardContext, "crate");
}

}  // namespace
