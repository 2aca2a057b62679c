/*
 * Turns "key = value" text into a configuration object by looking each key up in a table of
 * setters. Parse cuts the text into lines, trims them and hands each value to its key's setter,
 * which either stores it or returns the reason for refusing it. Parse adds the source, line number
 * and key to that reason and carries on, so one pass collects the problems of the whole text.
 */
#include "core/console/configuretion_file_reader.h"

#include <charconv>
#include <functional>
#include <map>

namespace com::velmor::coreconsole {

namespace {

using File = CoreConsoleConfiguretionFile;
using Level = CoreConsoleEnums::LogType;

std::string_view Trim(std::string_view s) {
    // The carriage return counts as blank, so lines ending in CR LF leave nothing behind the
    // value.
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == s.npos) return {};
    const size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Each setter returns the reason the value is refused, or nothing.
using Setter = std::function<std::string(File&, std::string_view)>;

std::string SetBool(bool& field, std::string_view v) {
    // The match is exact: "True" is refused, and the field keeps its value.
    if (v == "true") field = true;
    else if (v == "false") field = false;
    else return "expected true or false";
    return {};
}

std::string SetColor(engine::Color& field, std::string_view v) {
    // The length is tested first, so v[0] is not read from an empty value.
    if ((v.size() != 7 && v.size() != 9) || v[0] != '#') return "expected a colour #RRGGBB or #RRGGBBAA";
    // Alpha starts at 1, so the six-digit form gives an opaque colour.
    float parts[4] = {1.f, 1.f, 1.f, 1.f};
    // Seven characters give three passes (offsets 1, 3, 5), nine give a fourth for alpha.
    for (size_t i = 0; i * 2 + 1 < v.size(); ++i) {
        unsigned value = 0;
        const char* begin = v.data() + 1 + i * 2;
        const auto [end, ec] = std::from_chars(begin, begin + 2, value, 16);
        // from_chars stops at the first character that is no hex digit, so "1G" reads as 1 with
        // end one short; checking end refuses it.
        if (ec != std::errc{} || end != begin + 2) return "expected a colour #RRGGBB or #RRGGBBAA";
        parts[i] = static_cast<float>(value) / 255.f;
    }
    // Stored only after every part has parsed, so a bad colour never changes the field halfway.
    field = engine::Color(parts[0], parts[1], parts[2], parts[3]);
    return {};
}

// Built once, on the first call. std::less<> lets find take a string_view without making a
// std::string.
const std::map<std::string, Setter, std::less<>>& Setters() {
    static const std::map<std::string, Setter, std::less<>> setters = {
        {"name", [](File& f, std::string_view v) { f._name = std::string(v); return std::string(); }},
        {"prefix", [](File& f, std::string_view v) { f._prefix = std::string(v); return std::string(); }},
        {"isMarkedAsDefaultSetting", [](File& f, std::string_view v) { return SetBool(f._isMarkedAsDefaultSetting, v); }},
        {"isLinkedWithDefaultSetting",
         [](File& f, std::string_view v) {
             bool linked = false;
             std::string problem = SetBool(linked, v);
             if (problem.empty()) f._isLinkedWithDefaultSetting = linked;
             return problem;
         }},
        {"isStackTraceEnabled", [](File& f, std::string_view v) { return SetBool(f._isStackTraceEnabled, v); }},
        {"logType",
         [](File& f, std::string_view v) {
             static const std::map<std::string, Level, std::less<>> levels = {
                 {"Verbose", Level::Verbose}, {"Info", Level::Info}, {"Error", Level::Error}, {"None", Level::None}};
             auto it = levels.find(v);
             if (it == levels.end()) return std::string("expected Verbose, Info, Error or None");
             f._logType = it->second;
             return std::string();
         }},
        {"numberOfLog",
         [](File& f, std::string_view v) {
             int n = 0;
             const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
             // The end check refuses trailing text such as "50x", ec catches numbers too large for
             // int, and the limits themselves, 10 and 333, are accepted.
             if (ec != std::errc{} || end != v.data() + v.size() || n < 10 || n > 333)
                 return std::string("expected a whole number from 10 to 333");
             f._numberOfLog = n;
             return std::string();
         }},
        {"colorForLog", [](File& f, std::string_view v) { return SetColor(f._colorForLog, v); }},
        {"colorForWarning", [](File& f, std::string_view v) { return SetColor(f._colorForWarning, v); }},
        {"colorForLogError", [](File& f, std::string_view v) { return SetColor(f._colorForLogError, v); }},
        {"clearLogType",
         [](File& f, std::string_view v) {
             // The names in the text differ from the engine's in one place: "Log" selects Info.
             static const std::map<std::string, engine::LogType, std::less<>> kinds = {
                 {"Error", engine::LogType::Error}, {"Warning", engine::LogType::Warning},
                 {"Log", engine::LogType::Info}, {"Exception", engine::LogType::Exception}};
             auto it = kinds.find(v);
             if (it == kinds.end()) return std::string("expected Error, Warning, Log or Exception");
             f._clearLogType = it->second;
             return std::string();
         }},
    };
    return setters;
}

}  // namespace

ConfiguretionFileReader::Read ConfiguretionFileReader::Parse(std::string_view text, const std::string& source) {
    Read read;
    read.file = std::make_shared<File>();
    // A UTF-8 byte order mark would otherwise stick to the first line and make its key unknown.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int lineNumber = 0;
    size_t start = 0;
    // Without a further newline, start becomes size + 1 and ends the loop. Text ending in a
    // newline gives one more empty line, which is skipped.
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        const std::string_view raw = text.substr(start, end == text.npos ? text.npos : end - start);
        start = end == text.npos ? text.size() + 1 : end + 1;
        ++lineNumber;
        const std::string_view line = Trim(raw);
        // Only a "#" that opens the line makes a comment, so colour values can begin with one.
        if (line.empty() || line[0] == '#') continue;
        const std::string place = source + ":" + std::to_string(lineNumber) + ": ";
        // The first "=" divides the line, so "prefix = a=b" gives the value "a=b".
        const size_t equals = line.find('=');
        if (equals == line.npos) {
            read.problems.push_back(place + "expected \"key = value\"");
            continue;
        }
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        auto setter = Setters().find(key);
        if (setter == Setters().end()) {
            read.problems.push_back(place + "unknown key \"" + std::string(key) + "\"");
            continue;
        }
        // A repeated key runs its setter again, so the last accepted value stands. A refusal reads
        // like: source:3: numberOfLog: expected a whole number from 10 to 333, not "5".
        if (std::string problem = setter->second(*read.file, value); !problem.empty())
            read.problems.push_back(place + std::string(key) + ": " + problem + ", not \"" + std::string(value) + "\"");
    }
    return read;
}

}  // namespace com::velmor::coreconsole
