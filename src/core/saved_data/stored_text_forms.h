#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/saved_data/date_time.h"

namespace com::velmor::core {

// The text forms of numbers and dates in the preference store. Writing is pinned to one culture
// (a point as the decimal separator, month/day/year dates, 24-hour times), so a stored value
// never depends on the device's language. Reading also takes the forms other cultures wrote:
// a comma as the decimal separator, day.month.year dates, 12-hour times.
struct StoredTextForms {
    // General format with 15 significant digits: 0.1 + 0.2 gives "0.3", 1e20 gives "1E+20".
    static std::string FormatNumber(double value);
    static std::optional<double> ParseNumber(std::string_view text);

    // "MM/dd/yyyy HH:mm:ss".
    static std::string FormatDateTime(const DateTime& value);
    static std::optional<DateTime> ParseDateTime(std::string_view text);
};

}  // namespace com::velmor::core
