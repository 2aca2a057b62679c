/*
 * Builds a command the user can paste into a shell to play without a window, from the name the
 * program was started by.
 */
#include "headless_hint.h"

#include <filesystem>
#include <system_error>

namespace {

std::string ShellQuoted(const std::string& word) {
    if (!word.empty() && word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/._+-") ==
                             std::string::npos)
        return word;
    std::string quoted = "'";
    // A quote cannot stand inside single quotes, so each one closes them, adds an escaped quote
    // and opens them again: it's becomes 'it'\''s'.
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string Runnable(const std::string& program) {
    if (program.empty()) return "bear-rescue";
    // A bare name was found through the search path and works again as typed.
    if (program.find('/') == std::string::npos) return program;
    std::error_code ec;
    std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ec);
    // Reuses `ec`, so the name as typed is returned only when this fails too.
    if (ec) self = std::filesystem::absolute(program, ec);
    return ec ? program : self.string();
}

}  // namespace

std::string HeadlessHint(const std::string& program) {
    return "play without a window with: " + ShellQuoted(Runnable(program)) + " --headless --autoplay --timeline --levels 3";
}
