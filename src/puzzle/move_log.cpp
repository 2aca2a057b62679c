/*
 * Reads and writes move logs as plain text and keeps a folder of them down to a set number. A
 * file's size is checked, then it is loaded whole and split into one MoveLog per level line. Move
 * lines stay raw text until ReadSteps parses them against a level, so splitting a file needs no
 * level data. KeepMoveLog goes the other way: it writes Text() under the next number, then deletes
 * the oldest logs.
 */
#include "puzzle/move_log.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/terminal_text.h"

namespace puzzle {
namespace fs = std::filesystem;

namespace {
constexpr const char* kLevelPrefix = "level ";
constexpr const char* kExtension = ".moves";

std::string Where(std::string_view fileName, int line) {
    return base::TerminalSafe(fileName) + ":" + std::to_string(line) + ": ";
}

// The logs of a folder, oldest first: their names start with a number that grows.
std::vector<fs::path> LogsIn(const fs::path& folder) {
    // Sorted by value and not as text, so 1000000 comes after 999999; equal numbers fall back to
    // path order.
    std::vector<std::pair<long long, fs::path>> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() != kExtension) continue;
        const std::string stem = p.stem().string();
        const std::size_t digits = stem.find_first_not_of("0123456789");
        if (digits == 0 || stem.empty()) continue;
        // Fifteen digits fit a long long, so stoll cannot overflow. For a stem of digits alone,
        // digits is npos and min brings it down to 15.
        found.emplace_back(std::stoll(stem.substr(0, std::min<std::size_t>(digits, 15))), p);
    }
    std::sort(found.begin(), found.end());
    std::vector<fs::path> out;
    for (auto& [n, p] : found) out.push_back(p);
    return out;
}
}  // namespace

std::string MoveLog::Text() const {
    std::string out = kLevelPrefix + levelFile + "\n";
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

MoveLogRead ReadMoveLogs(std::string_view text, std::string_view fileName) {
    MoveLogRead read;
    if (text.size() > MoveLog::kMostBytes) {
        read.error = base::TerminalSafe(fileName) + ": larger than " + std::to_string(MoveLog::kMostBytes) + " bytes";
        return read;
    }
    int lineNo = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        // Without a further newline find gives npos, which min turns into the text's size, so an
        // unterminated last line is still read.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (line.starts_with(kLevelPrefix)) {
            const std::string_view name = line.substr(std::string_view(kLevelPrefix).size());
            if (name.empty() || name.find_first_of("/\\") != std::string_view::npos) {
                read.error = Where(fileName, lineNo) + "a level is named by its file name alone";
                // Drops the levels already read, so an error comes with no logs.
                read.logs.clear();
                return read;
            }
            read.logs.push_back({std::string(name), {}});
            continue;
        }
        if (read.logs.empty()) {
            read.error = Where(fileName, lineNo) + "moves before any 'level NAME' line";
            return read;
        }
        read.logs.back().lines.emplace_back(line);
    }
    if (read.logs.empty()) read.error = base::TerminalSafe(fileName) + ": no 'level NAME' line: not a move log";
    return read;
}

MoveLogRead ReadMoveLogFile(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) return {{}, base::TerminalSafe(path) + ": cannot be read"};
    if (size > MoveLog::kMostBytes)
        return {{}, base::TerminalSafe(path) + ": larger than " + std::to_string(MoveLog::kMostBytes) + " bytes"};
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) return {{}, base::TerminalSafe(path) + ": cannot be read"};
    return ReadMoveLogs(text.str(), path);
}

bool ReadSteps(const MoveLog& log, const LevelData& level, std::vector<LoggedStep>& steps, std::string& error) {
    steps.clear();
    for (std::size_t i = 0; i < log.lines.size(); ++i) {
        // Tested before ReadMove, which would refuse "undo" because its second character is not a
        // space.
        if (log.lines[i] == MoveLog::kUndoLine) {
            steps.push_back({true, {}});
            continue;
        }
        const MoveRead read = ReadMove(level, log.lines[i]);
        if (!read.move) {
            // The number counts the log's entries from 1, undo lines included, not lines of the
            // file. The steps before the fault stay in `steps`.
            error = base::TerminalSafe(log.levelFile) + ", move " + std::to_string(i + 1) + ": " + read.error;
            return false;
        }
        steps.push_back({false, *read.move});
    }
    return true;
}

std::string LevelFileName(const LevelData& level) { return fs::path(level.fileName).filename().string(); }

bool KeepMoveLog(const std::string& folder, const MoveLog& log, int kept, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::vector<fs::path> logs = LogsIn(folder);
    long long next = 1;
    // The last log has the highest number, and stoll stops at the underscore: "000012_b" gives 12,
    // so the new log gets 13.
    if (!logs.empty()) next = std::stoll(logs.back().stem().string().substr(0, 15)) + 1;
    std::string stem = fs::path(log.levelFile).stem().string();
    std::replace_if(stem.begin(), stem.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-'; }, '_');
    char number[24];
    std::snprintf(number, sizeof number, "%06lld", next);
    const fs::path path = fs::path(folder) / (std::string(number) + "_" + stem.substr(0, 40) + kExtension);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << log.Text();
        if (!out) {
            error = "cannot write " + base::TerminalSafe(path.string());
            return false;
        }
    }
    logs.push_back(path);
    // The new log is last in the list and max(kept, 1) spares it even when `kept` is 0 or
    // negative. With five logs and `kept` at 3, entries 0 and 1 go.
    for (std::size_t i = 0; i + static_cast<std::size_t>(std::max(kept, 1)) < logs.size(); ++i) fs::remove(logs[i], ec);
    return true;
}

}  // namespace puzzle
