#pragma once
#include <string>
#include <string_view>

namespace base {

// Text from outside (level names, file names, log lines) as it may be shown on a terminal:
// control bytes, C1 controls and bytes that do not form UTF-8 become "\xNN", so no escape
// sequence written into a file can clear the screen or retitle the window. Line breaks and
// tabs stay when `keepLineBreaks` is set, for multi-line messages.
std::string TerminalSafe(std::string_view text, bool keepLineBreaks = false);

}  // namespace base
