#include <gtest/gtest.h>

#include <string_view>

#include "base/terminal_text.h"

namespace {
using base::TerminalSafe;

// Text from files reaches terminals: nothing in it may act as a control sequence, while
// printable text, UTF-8 included, reads as written.
TEST(TerminalSafeTest, ControlBytesAndBrokenUtf8AreEscapedPrintableTextIsKept) {
    const struct {
        const char* text;
        bool keepLineBreaks;
        const char* shown;
    } table[] = {
        {"Plain level 3", false, "Plain level 3"},
        {"\x1b[2J\x1b]0;title\x07", false, "\\x1b[2J\\x1b]0;title\\x07"},
        {"tab\tnew\nline\r", false, "tab\\x09new\\x0aline\\x0d"},
        {"tab\tnew\nline\r", true, "tab\tnew\nline\\x0d"},
        {"Fj\xc3\xb6rd \xe2\x9d\x84 \xf0\x9f\x90\xbb", false, "Fj\xc3\xb6rd \xe2\x9d\x84 \xf0\x9f\x90\xbb"},
        {"c1 \xc2\x9b" "31m", false, "c1 \\xc2\\x9b31m"},   // the one-byte CSI, written as UTF-8
        {"raw \x9b and \xff", false, "raw \\x9b and \\xff"},
        {"overlong \xc0\xaf, cut \xe2\x9d", false, "overlong \\xc0\\xaf, cut \\xe2\\x9d"},
        {"surrogate \xed\xa0\x80", false, "surrogate \\xed\\xa0\\x80"},
        {"del \x7f", false, "del \\x7f"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.shown);
        EXPECT_EQ(TerminalSafe(row.text, row.keepLineBreaks), row.shown);
    }
    EXPECT_EQ(TerminalSafe(std::string_view("nul\0byte", 8)), "nul\\x00byte");
}

}  // namespace
