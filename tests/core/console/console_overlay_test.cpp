/*
 * Checks the in-game console in two layers. The view tests hand a list of lines to static
 * functions and compare the rows that come back, without an engine. The overlay tests run an
 * engine, where lines arrive through the log, key taps open the console or change its filter, and
 * the rows are read from the overlay. Scripted keys take effect only as frames run, so RunFrames
 * stands between a tap and its check.
 */
#include <gtest/gtest.h>

#include <thread>

#include "core/console/console_overlay.h"
#include "core/console/console_overlay_view.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/platform.h"
#include "support/engine_fixture.h"

using namespace com::velmor::coreconsole;
using engine::LogType;
using Filter = ConsoleOverlayView::Filter;

namespace {

// The time is fixed so that whole rows can be compared as text. The stack is left empty, which the
// stack view tests rely on for their lines without one.
DebugInfo Line(LogType kind, const std::string& text) {
    DebugInfo d;
    d.logType = kind;
    d.condition = text;
    d.timeStamp = "12/24/2026 21:05:09";
    return d;
}

// Info takes in Debug lines and Error takes in exceptions. The count applies after the filter and
// keeps the newest: 2 of the six lines gives x1 and i2, still oldest first.
TEST(ConsoleOverlayViewTest, RowsAreTheNewestLinesOfTheChosenKindsOldestFirst) {
    const std::vector<DebugInfo> lines = {Line(LogType::Info, "i1"),     Line(LogType::Warning, "w1"),
                                          Line(LogType::Error, "e1"),    Line(LogType::Debug, "d1"),
                                          Line(LogType::Exception, "x1"), Line(LogType::Info, "i2")};
    struct Case {
        Filter filter;
        int count;
        std::vector<std::string> texts;
    } cases[] = {
        {Filter::All, 10, {"i1", "w1", "e1", "d1", "x1", "i2"}},
        {Filter::All, 2, {"x1", "i2"}},
        {Filter::Info, 10, {"i1", "d1", "i2"}},
        {Filter::Warning, 10, {"w1"}},
        {Filter::Error, 10, {"e1", "x1"}},
        {Filter::Error, 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> texts;
        // A width of 0 leaves rows uncut. The text after the last space is the line's own, so
        // "21:05:09 Info  i1" becomes "i1".
        for (const auto& row : ConsoleOverlayView::Rows(lines, c.filter, c.count, 0))
            texts.push_back(row.text.substr(row.text.rfind(' ') + 1));
        EXPECT_EQ(texts, c.texts) << ConsoleOverlayView::FilterName(c.filter) << " " << c.count;
    }
    EXPECT_EQ(ConsoleOverlayView::CountShown(lines, Filter::Error), 2);
}

// The date and the colour tags are dropped, and the escape character turns into a space, so that a
// logged text cannot carry control codes into the row.
TEST(ConsoleOverlayViewTest, ARowShowsTimeKindAndPlainTextInItsKindsColour) {
    const auto rows = ConsoleOverlayView::Rows(
        {Line(LogType::Warning, "<color=#FFEB04>[CoreConsole]_[Net]: slow\x1b[2J</color>")}, Filter::All, 5, 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text, "21:05:09 Warning  [CoreConsole]_[Net]: slow [2J");
    EXPECT_EQ(rows[0].color, ConsoleOverlayView::ColorOf(LogType::Warning));
    EXPECT_NE(ConsoleOverlayView::ColorOf(LogType::Error), ConsoleOverlayView::ColorOf(LogType::Info));
}

TEST(ConsoleOverlayViewTest, LongRowsAreCutWithoutBreakingACharacter) {
    // The row is 15 + 20 + 6 = 41 bytes long, as each é takes two, so widths from 30 to 40 all
    // force a cut.
    const std::string text = "21:05:09 Info  " + std::string(20, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9";  // é é é
    for (int width = 30; width <= 40; ++width) {
        const auto rows = ConsoleOverlayView::Rows({Line(LogType::Info, std::string(20, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9")},
                                                   Filter::All, 1, width);
        ASSERT_EQ(rows.size(), 1u);
        const std::string& shown = rows[0].text;
        EXPECT_LE(static_cast<int>(shown.size()), width);
        if (static_cast<int>(text.size()) <= width) {
            EXPECT_EQ(shown, text);
            continue;
        }
        EXPECT_EQ(shown.substr(shown.size() - 3), "...");
        const std::string kept = shown.substr(0, shown.size() - 3);
        EXPECT_EQ(text.compare(0, kept.size(), kept), 0);
        // The first byte left out must begin a character; in UTF-8 a following byte has 10 as its
        // top bits. At width 39 the dots leave 36 bytes, which would split the first é, so no more
        // than 35 may be kept.
        const unsigned char next = static_cast<unsigned char>(text[kept.size()]);
        EXPECT_NE(next & 0xC0, 0x80) << "cut inside a character at width " << width;
    }
}

// A scene is loaded before the overlay is created, so a later load in a test replaces the scene
// that was current at its creation.
class ConsoleOverlayTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        LoadTestScene([] {});
        overlay = ConsoleOverlay::Create();
    }
    ConsoleOverlay* overlay = nullptr;
};

TEST_F(ConsoleOverlayTest, TheBackquoteOpensAndClosesItAndItKeepsLinesFromEveryThread) {
    engine::ScriptedInput input;
    EXPECT_FALSE(overlay->IsOpen());
    engine::Log::Info("from the main thread");
    // Joining at once fixes the order: the worker's line is recorded second, and before the rows
    // are read.
    std::thread([] { engine::Log::Error("from a worker"); }).join();
    input.KeyTap(engine::KeyCode::BackQuote);
    RunFrames(2);
    ASSERT_TRUE(overlay->IsOpen());
    const auto rows = overlay->ShownRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0].find("Info  from the main thread"), std::string::npos) << rows[0];
    EXPECT_NE(rows[1].find("Error  from a worker"), std::string::npos) << rows[1];
    // The title gives the lines that pass the filter, then those recorded. With the Error filter
    // below it becomes 1/3, because the info line and the later warning still count in the total.
    EXPECT_EQ(overlay->Title(), "2/2 lines");

    engine::Log::Warning("later");
    RunFrames(1);
    EXPECT_EQ(overlay->ShownRows().size(), 3u) << "an open console follows new lines";

    input.KeyTap(engine::KeyCode::Alpha4);
    RunFrames(2);
    EXPECT_EQ(overlay->filter(), Filter::Error);
    ASSERT_EQ(overlay->ShownRows().size(), 1u);
    EXPECT_EQ(overlay->Title(), "1/3 lines");

    input.KeyTap(engine::KeyCode::BackQuote);
    RunFrames(2);
    EXPECT_FALSE(overlay->IsOpen());
}

TEST_F(ConsoleOverlayTest, ItSurvivesSceneLoadsAndSaysWhenAKindHasNoLines) {
    engine::Handle<ConsoleOverlay> kept(overlay);
    LoadTestScene([] {}, "Next");
    RunFrames(1);
    // The handle turns false once its object is gone, so it is checked before the raw pointer is
    // used again.
    ASSERT_TRUE(kept) << "the scene load destroyed the console";
    overlay->SetOpen(true);
    overlay->SetFilter(Filter::Warning);
    // With nothing to list, the overlay gives a single row that says so instead of an empty list.
    ASSERT_EQ(overlay->ShownRows().size(), 1u);
    EXPECT_EQ(overlay->ShownRows()[0], "No Warning lines yet");
    // Comparing with the size before makes the check independent of lines that were logged
    // earlier.
    const int before = overlay->record().Size();
    engine::Log::Warning("after the load");
    EXPECT_EQ(overlay->record().Size(), before + 1);
}

TEST_F(ConsoleOverlayTest, TheRecordStaysBounded) {
    // The numbers run from 0 to kCapacity + 49, so the 50 oldest lines are lost and the last row
    // must show the newest number.
    for (int i = 0; i < ConsoleOverlay::kCapacity + 50; ++i) engine::Log::Info("line " + std::to_string(i));
    EXPECT_EQ(overlay->record().Size(), ConsoleOverlay::kCapacity);
    overlay->SetOpen(true);
    const auto rows = overlay->ShownRows();
    ASSERT_EQ(static_cast<int>(rows.size()), ConsoleOverlay::kRows);
    EXPECT_NE(rows.back().find("line " + std::to_string(ConsoleOverlay::kCapacity + 49)), std::string::npos);
}

}  // namespace

namespace {

TEST(ConsoleOverlayViewTest, TheStackViewShowsTheNewestShownLineThenItsFramesPlaceFirst) {
    DebugInfo warning = Line(LogType::Warning, "slow");
    // The first frame names a place and is shown as file name and line before the function,
    // without its directory. The second has no place and is shown as it stands.
    warning.stackTrace = engine::StackTrace("Game::Row() (at /src/game/row.cpp:12)\nmain ()\n");
    DebugInfo error = Line(LogType::Error, "broke");
    const std::vector<DebugInfo> lines = {warning, error, Line(LogType::Info, "later")};
    struct Case {
        Filter filter;
        std::vector<std::string> texts;
    } cases[] = {
        {Filter::Warning, {"Stack of 21:05:09 Warning  slow", "  row.cpp:12  Game::Row()", "  main ()"}},
        {Filter::Error, {"Stack of 21:05:09 Error  broke", "(no stack was recorded for this line)"}},
        {Filter::All, {"Stack of 21:05:09 Info  later", "(no stack was recorded for this line)"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> texts;
        for (const auto& row : ConsoleOverlayView::StackRows(lines, c.filter, 10, 0)) texts.push_back(row.text);
        EXPECT_EQ(texts, c.texts) << ConsoleOverlayView::FilterName(c.filter);
    }
    // Without a line there is no heading either, so the result is empty and not the note about a
    // missing stack.
    EXPECT_TRUE(ConsoleOverlayView::StackRows({}, Filter::All, 10, 0).empty());
    // The count includes the heading: the warning would fill three rows, and 2 leaves the heading
    // and one frame.
    EXPECT_EQ(ConsoleOverlayView::StackRows(lines, Filter::Warning, 2, 0).size(), 2u);
}

// The place comes from the installed symbolizer (the desktop's reads the debug information),
// when the stack is shown; here every frame is named as one place.
TEST_F(ConsoleOverlayTest, TheSKeyShowsWhereTheNewestLineWasWritten) {
    engine::ScriptedInput input;
    // This is a copy, because installing another platform replaces the current one and the old one
    // has to be put back.
    const engine::Platform before = *engine::InstalledPlatform();
    engine::Platform platform;
    platform.describeCodeAddress = [](std::uintptr_t) { return std::string("Test() (at /src/tests/overlay_test.cpp:42)"); };
    engine::InstallPlatform(platform);
    engine::Log::Error("where was this");
    input.KeyTap(engine::KeyCode::BackQuote).KeyTap(engine::KeyCode::S);
    RunFrames(4);
    ASSERT_TRUE(overlay->showStack());
    // The rows must be read while the test's platform is installed, since the places are looked up
    // when the stack is shown.
    const auto rows = overlay->ShownRows();
    engine::InstallPlatform(before);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_NE(rows[0].find("Stack of"), std::string::npos) << rows[0];
    // Searching backwards from position 0 can match only at the start, so this checks that the row
    // begins with the place.
    EXPECT_EQ(rows[1].rfind("  overlay_test.cpp:42  ", 0), 0u) << rows[1];
    overlay->SetShowStack(false);
    EXPECT_NE(overlay->ShownRows()[0].find("Error  where was this"), std::string::npos);
}

}  // namespace
