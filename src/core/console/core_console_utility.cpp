/*
 * Builds short texts for console output without keeping state between calls. Colours go channel by
 * channel through the hexadecimal converter, which collects digits lowest first and turns them
 * into characters in reverse. Stack traces are rewritten line by line, and a line without a
 * recognisable place passes through unchanged. The two comparisons share one space-stripping step,
 * so a match that ignores spaces means the same in both.
 */
#include "core/console/core_console_utility.h"

#include <cmath>
#include <vector>

namespace com::velmor::coreconsole {

std::string CoreConsoleUtility::GetHexColorFromRGBColor(engine::Color color) {
    std::string hex = "#";
    for (float component : {color.r, color.g, color.b}) {
        const float x = component * 255.f;
        // GetHexValue gives no leading zero, so a channel below 16 needs one here: 0.5 becomes
        // 127.5 and yields 7F, while 0.02 becomes 5.1 and yields 05.
        if (x < 16.f) hex += "0";
        hex += GetHexValue(x, false);
    }
    return hex;
}

std::string CoreConsoleUtility::GetHexValue(float value, bool considerDecimalPoint) {
    if (value == 0.f) return "0";
    // Digits are never negative, so -1 can stand for the point in the same list;
    // DecimalToHexNumeric turns it back into a dot.
    constexpr float kPointMarker = -1.f;
    std::vector<float> digits;
    while (value > 0.f) {
        if (value < 16.f) {
            const float whole = std::trunc(value);
            digits.push_back(whole);
            if (considerDecimalPoint) {
                digits.push_back(kPointMarker);
                const float fraction = value - whole;
                if (fraction > 0.f) digits.push_back(std::trunc(16.f * fraction));
            }
            break;
        }
        // Low digit first, then a division by 16, which is exact in binary floating point: 255
        // pushes 15, leaves 15.9375 and pushes 15 again, giving FF.
        digits.push_back(std::fmod(value, 16.f));
        value *= 0.0625f;
    }
    std::string text;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) text += DecimalToHexNumeric(static_cast<int>(*it));
    const size_t point = text.find('.');
    if (point == std::string::npos) return text;
    // The fraction digit was pushed last, so it comes out first: put it after the integer.
    const std::string fraction = text.substr(0, point);
    std::string whole = text.substr(point + 1);
    const size_t more = whole.find('.');
    if (more != std::string::npos) whole.resize(more);
    return whole + "." + fraction;
}

std::string CoreConsoleUtility::DecimalToHexNumeric(int value) {
    if (value >= 10 && value <= 15) return std::string(1, static_cast<char>('A' + (value - 10)));
    if (value == -1) return ".";
    return std::to_string(value);
}

std::string CoreConsoleUtility::StacktraceWithHyperlinks(std::string_view text) {
    static constexpr std::string_view kAt = ") (at ";
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        const size_t at = line.find(kAt);
        bool linked = false;
        if (at != std::string_view::npos && at != 0) {
            const size_t s = at + kAt.size();
            if (s < line.size() && line[s] != '<') {
                const std::string_view rest = line.substr(s);
                // Searching from the right keeps a path that itself contains a colon whole:
                // C:/a.cs:12 splits into C:/a.cs and 12.
                const size_t colon = rest.rfind(':');
                const size_t close = rest.rfind(')');
                // A place reads "path:line)": a close before the colon is no place.
                if (colon != 0 && colon != rest.npos && close != 0 && close != rest.npos && close > colon) {
                    const std::string path(rest.substr(0, colon));
                    const std::string number(rest.substr(colon + 1, close - colon - 1));
                    out.append(line.substr(0, s));
                    out += "<a href=\"" + path + "\" line=\"" + number + "\">" + path + ":" + number + "</a>)\n";
                    linked = true;
                }
            }
        }
        if (!linked) {
            out.append(line);
            out += '\n';
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // Every line above ends with a newline, the last one too, so one is taken off; a text that
    // ended in a newline still keeps it.
    if (!out.empty()) out.pop_back();
    return out;
}

std::string CoreConsoleUtility::TruncateAllWhiteSpace(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}

bool CoreConsoleUtility::IsSameString(std::string_view a, std::string_view b, bool truncateWhiteSpace) {
    if (!truncateWhiteSpace) return a == b;
    return TruncateAllWhiteSpace(a) == TruncateAllWhiteSpace(b);
}

bool CoreConsoleUtility::IsSameStringCaseInsensitive(std::string_view a, std::string_view b, bool truncateWhiteSpace) {
    const std::string x = truncateWhiteSpace ? TruncateAllWhiteSpace(a) : std::string(a);
    const std::string y = truncateWhiteSpace ? TruncateAllWhiteSpace(b) : std::string(b);
    // Equal lengths are settled first because the loop indexes y by the length of x.
    if (x.size() != y.size()) return false;
    // Ordinal case-insensitive: ASCII letters fold; other bytes compare as they are.
    for (size_t i = 0; i < x.size(); ++i) {
        auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
        if (fold(x[i]) != fold(y[i])) return false;
    }
    return true;
}

}  // namespace com::velmor::coreconsole
