/*
 * Formats with %.7G, so 0.5 stays 0.5 and 12345678 becomes 1.234568E+07.
 */
#include "flow/general_decimal_text.h"

#include <cstdio>

std::string GeneralDecimalText(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    std::string text = buffer;
    // Negative zero would otherwise show its sign.
    if (text == "-0") text = "0";
    return text;
}
