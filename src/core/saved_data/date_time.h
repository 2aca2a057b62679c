#pragma once
#include <cstdint>
#include <optional>

namespace com::velmor::core {

// A calendar date and time of day counted in 100-nanosecond ticks from 0001-01-01 00:00:00,
// the resolution saved files and stored texts use.
struct DateTime {
    enum class Kind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    std::int64_t ticks = 0;
    Kind kind = Kind::Unspecified;

    // Empty when a part is out of range (month 13, February 30th, hour 24, year 0, ...).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0);

    struct Parts {
        int year, month, day, hour, minute, second;
        std::int64_t subSecondTicks;
    };
    Parts ToParts() const;

    bool operator==(const DateTime&) const = default;
};

}  // namespace com::velmor::core
