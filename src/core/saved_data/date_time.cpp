/*
 * Converts between calendar parts and a tick count, applying the Gregorian leap rule all the way
 * back to year 1. FromParts checks each part, then adds up whole days and the time of day; ToParts
 * divides the count back down. Both use the same leap-year and month-length helpers, so parts that
 * pass the checks survive the round trip.
 */
#include "core/saved_data/date_time.h"

namespace com::velmor::core {
namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days from 0001-01-01 to the first of January of `year`.
std::int64_t DaysBeforeYear(int year) {
    const std::int64_t y = year - 1;
    // For 2001, y is 2000 finished years: 730000 + 500 - 20 + 5 = 730485 days.
    return y * 365 + y / 4 - y / 100 + y / 400;
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    // The month has to be checked before this, because DaysInMonth indexes its table with m - 1.
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    std::int64_t days = DaysBeforeYear(year);
    for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
    days += day - 1;
    DateTime t;
    t.ticks = days * TicksPerDay + (hour * 3600LL + minute * 60LL + second) * TicksPerSecond;
    return t;
}

DateTime::Parts DateTime::ToParts() const {
    // The ticks field is public and may hold anything; clamping keeps the year within 1 to 9999.
    std::int64_t clamped = ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks);
    std::int64_t days = clamped / TicksPerDay;
    std::int64_t inDay = clamped % TicksPerDay;
    Parts p{};
    // Whole 400-year cycles first, then walk the remaining years and months.
    constexpr std::int64_t daysPer400 = 146097;
    // The leap pattern repeats every 400 years, so at most 399 years are left for the loop below.
    p.year = 1 + static_cast<int>(days / daysPer400) * 400;
    days %= daysPer400;
    while (days >= (IsLeap(p.year) ? 366 : 365)) {
        days -= IsLeap(p.year) ? 366 : 365;
        ++p.year;
    }
    p.month = 1;
    while (days >= DaysInMonth(p.year, p.month)) {
        days -= DaysInMonth(p.year, p.month);
        ++p.month;
    }
    p.day = static_cast<int>(days) + 1;
    std::int64_t seconds = inDay / TicksPerSecond;
    p.subSecondTicks = inDay % TicksPerSecond;
    p.hour = static_cast<int>(seconds / 3600);
    p.minute = static_cast<int>(seconds / 60 % 60);
    p.second = static_cast<int>(seconds % 60);
    return p;
}

}  // namespace com::velmor::core
