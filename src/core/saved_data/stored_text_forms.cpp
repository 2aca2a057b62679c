/*
 * Writes numbers and dates as text that does not vary with culture and reads them back, together
 * with the forms other cultures use. Parsing works on views into the caller's text: small helpers
 * trim, split and check digits, ParseDate and ParseTime build on them, and ParseDateTime joins the
 * two results. Helpers report text they cannot read as nullopt, which the callers pass on. No
 * state is kept between calls. The Format functions and their Parse counterparts have to agree, so
 * a change to one side needs the other checked.
 */
#include "core/saved_data/stored_text_forms.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace com::velmor::core {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool Digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<int> SmallNumber(std::string_view s) {
    // Four digits at most cannot overflow an int, so the from_chars result below needs no check.
    // "12345", "-5" and an empty part are all refused.
    if (!Digits(s) || s.size() > 4) return std::nullopt;
    int v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // The index runs one past the last character so that the final piece is stored too. Empty
    // pieces are kept: "31.12.2024." gives four parts, the last one empty.
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == sep) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

struct Date {
    int year, month, day;
};

std::optional<Date> ParseDate(std::string_view s) {
    // The first separator found decides the form; a wrong number of parts then fails without
    // trying the next one. Month and day ranges are not checked here.
    for (char sep : {'/', '.', '-'}) {
        if (s.find(sep) == std::string_view::npos) continue;
        auto parts = Split(s, sep);
        // "31.12.2024." is how some cultures end a date.
        if (sep == '.' && parts.size() == 4 && parts[3].empty()) parts.pop_back();
        if (parts.size() != 3) return std::nullopt;
        auto a = SmallNumber(parts[0]), b = SmallNumber(parts[1]), c = SmallNumber(parts[2]);
        if (!a || !b || !c) return std::nullopt;
        if (parts[0].size() == 4) return Date{*a, *b, *c};  // year first
        // "12/25/2024" is December 25 and "25/12/2024" is swapped to the same date. "03/04/2024"
        // stays March 4, which agrees with the order FormatDateTime writes.
        if (sep == '/') {
            // Month first as written here; a first number over 12 can only be a day.
            if (*a > 12 && *b <= 12) return Date{*c, *b, *a};
            return Date{*c, *a, *b};
        }
        return Date{*c, *b, *a};
    }
    return std::nullopt;
}

struct TimeOfDay {
    int hour = 0, minute = 0, second = 0;
};

std::optional<TimeOfDay> ParseTime(std::string_view s) {
    s = Trim(s);
    TimeOfDay t;
    // A date without a time means midnight.
    if (s.empty()) return t;
    int meridiem = 0;  // 1 AM, 2 PM
    auto endsWith = [&](std::string_view suffix) {
        if (s.size() < suffix.size()) return false;
        auto tail = s.substr(s.size() - suffix.size());
        for (size_t i = 0; i < suffix.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(tail[i])) != suffix[i]) return false;
        return true;
    };
    if (endsWith("AM")) meridiem = 1;
    if (endsWith("PM")) meridiem = 2;
    if (meridiem) s = Trim(s.substr(0, s.size() - 2));
    auto parts = Split(s, ':');
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    // Fractions of a second are not part of the stored form; they are dropped.
    if (parts.size() == 3) parts[2] = parts[2].substr(0, parts[2].find_first_of(".,"));
    auto h = SmallNumber(parts[0]), m = SmallNumber(parts[1]);
    auto sec = parts.size() == 3 ? SmallNumber(parts[2]) : std::optional<int>(0);
    if (!h || !m || !sec) return std::nullopt;
    t = {*h, *m, *sec};
    if (meridiem) {
        if (t.hour < 1 || t.hour > 12) return std::nullopt;
        // Hour 12 counts as 0 before the afternoon half is added: 12 AM gives 0, 12 PM gives 12
        // and 3 PM gives 15.
        t.hour = t.hour % 12 + (meridiem == 2 ? 12 : 0);
    }
    return t;
}

// The largest double, about 1.7976931348623157E+308, rounded up to fifteen digits. It lies just
// past the double range, hence the long double.
constexpr long double kLargestFifteenDigits = 1.79769313486232E+308L;

}  // namespace

std::string StoredTextForms::FormatNumber(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[40];
    // %G switches to the exponent form at the same places as the general format does.
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    // Fifteen digits round the largest values past the range, where they would not read back.
    if (std::isinf(std::strtod(buffer, nullptr))) std::snprintf(buffer, sizeof buffer, "%.17G", value);
    std::string out = buffer;
    // Negative zero prints as "-0"; both zeros are stored as "0".
    if (out == "-0") out = "0";
    return out;
}

std::optional<double> StoredTextForms::ParseNumber(std::string_view text) {
    text = Trim(text);
    if (text == "NaN") return std::nan("");
    if (text == "Infinity" || text == "+Infinity") return HUGE_VAL;
    if (text == "-Infinity") return -HUGE_VAL;
    // The last separator that occurs once is the decimal one; the other may only group the digits
    // before it in threes ("1.234.567,5", "1,234.5").
    size_t lastComma = text.rfind(','), lastPoint = text.rfind('.');
    size_t commas = 0, points = 0;
    for (char c : text) {
        commas += c == ',';
        points += c == '.';
    }
    char decimal = 0, grouping = 0;
    if (commas && points) {
        decimal = lastComma > lastPoint ? ',' : '.';
        grouping = decimal == ',' ? '.' : ',';
    } else if (commas == 1) {
        // A lone separator is taken as the decimal one, not as grouping: "1,234" reads as 1.234.
        decimal = ',';
    } else if (points == 1) {
        decimal = '.';
    } else {
        grouping = commas ? ',' : '.';
    }
    if ((decimal == ',' && commas > 1) || (decimal == '.' && points > 1)) return std::nullopt;
    // This pass only checks the grouping. In "1.234.567,5" decimalAt is 9, and the groups 234 and
    // 567 each hold three digits. The leading group may have any length except zero. Without a
    // decimal separator decimalAt is the text's length.
    size_t decimalAt = decimal ? text.find(decimal) : text.size();
    size_t groupDigits = 0;
    bool grouped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            ++groupDigits;
        } else if (grouping && c == grouping) {
            if (i > decimalAt || groupDigits == 0 || (grouped && groupDigits != 3)) return std::nullopt;
            grouped = true;
            groupDigits = 0;
        } else if (i >= decimalAt) {
            break;
        } else {
            groupDigits = 0;  // a sign
        }
        // The group just before the decimal separator is closed here, as no grouping character
        // follows it: "1.23,5" is refused.
        if (i + 1 == decimalAt && grouped && groupDigits != 3) return std::nullopt;
    }
    if (grouped && decimalAt == text.size() && groupDigits != 3) return std::nullopt;
    std::string plain;
    plain.reserve(text.size());
    // from_chars reads a point whatever the locale, so "1.234.567,5" is rewritten as "1234567.5".
    for (char c : text) {
        if (decimal && c == decimal) plain += '.';
        else if (!grouping || c != grouping) plain += c;
    }
    const char* begin = plain.data();
    // from_chars does not accept a leading plus, so it is stepped over.
    if (!plain.empty() && plain[0] == '+') ++begin;
    double value = 0;
    auto [end, ec] = std::from_chars(begin, plain.data() + plain.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // The largest values written with fifteen digits ("1.79769313486232E+308") lie just past
        // the range: they are the largest value, anything further is refused.
        long double wide = 0;
        const auto wideRead = std::from_chars(begin, plain.data() + plain.size(), wide);
        if (wideRead.ec != std::errc() || wideRead.ptr != end) return std::nullopt;
        if (std::fabs(wide) > kLargestFifteenDigits) return std::nullopt;
        return std::copysign(std::numeric_limits<double>::max(), static_cast<double>(wide));
    }
    // The number has to reach the end of the text, so "12abc" is refused rather than read as 12.
    if (ec != std::errc() || end != plain.data() + plain.size() || begin == end) return std::nullopt;
    return value;
}

std::string StoredTextForms::FormatDateTime(const DateTime& value) {
    auto p = value.ToParts();
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", p.month, p.day, p.year, p.hour, p.minute,
                  p.second);
    return buffer;
}

std::optional<DateTime> StoredTextForms::ParseDateTime(std::string_view text) {
    text = Trim(text);
    // The first blank ends the date; later ones stay with the time, as in "1/2/2024 3:04:05 PM".
    size_t blank = text.find(' ');
    auto date = ParseDate(text.substr(0, blank));
    auto time = ParseTime(blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1));
    if (!date || !time) return std::nullopt;
    return DateTime::FromParts(date->year, date->month, date->day, time->hour, time->minute, time->second);
}

}  // namespace com::velmor::core
