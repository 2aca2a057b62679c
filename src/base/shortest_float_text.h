#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

namespace base {

// The text std::to_chars gives a float or double with no format asked: the fewest significant
// digits that read back as the same value, written fixed or with an exponent, whichever is
// shorter (fixed on a tie). Header-only and free of <charconv>, for a standard library that
// lacks the floating forms (the browser build's) to build its own on.
template <class F>
std::string ShortestFloatText(F value) {
    static_assert(std::is_same_v<F, float> || std::is_same_v<F, double>);
    char buffer[64];
    if (value != value || value - value != value - value) {  // nan, or an infinity
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
        return buffer;
    }
    // "-d.ddde-XX" with as few digits as read back exactly.
    const int most = std::is_same_v<F, float> ? 9 : 17;
    for (int digits = 1; digits <= most; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
        if (static_cast<F>(std::strtod(buffer, nullptr)) == value) break;
    }
    const std::string e(buffer);
    const bool negative = e[0] == '-';
    const size_t at = e.find('e');
    const std::string mantissa = e.substr(negative ? 1 : 0, at - (negative ? 1 : 0));
    const int exponent = std::atoi(e.c_str() + at + 1);
    // Fixed with as many decimals as those digits need; the whole part is then the value's own,
    // as printf writes it, which is what the standard asks when several texts read back alike.
    const int afterPoint = mantissa.size() > 1 ? static_cast<int>(mantissa.size()) - 2 : 0;
    const int decimals = afterPoint > exponent ? afterPoint - exponent : 0;
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(negative ? -value : value));
    const std::string fixed(buffer);
    std::snprintf(buffer, sizeof buffer, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    const std::string scientific = mantissa + buffer;
    const std::string& shorter = fixed.size() <= scientific.size() ? fixed : scientific;
    return negative ? "-" + shorter : shorter;
}

}  // namespace base
