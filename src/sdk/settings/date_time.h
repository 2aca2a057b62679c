#pragma once
#include <cstdint>

namespace BrivelSDK {

// A point in time as a count of 100-nanosecond ticks since 0001-01-01 00:00:00, with no time
// zone: the form the settings store keeps date-time values in.
struct DateTime {
    std::int64_t ticks = 0;
    bool operator==(const DateTime&) const = default;
};

}  // namespace BrivelSDK
