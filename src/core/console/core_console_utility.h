#pragma once
#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace com::velmor::coreconsole {

// Text helpers of the console.
class CoreConsoleUtility {
public:
    // "#" and the hexadecimal digits of red, green and blue, each padded to two; alpha is ignored.
    static std::string GetHexColorFromRGBColor(engine::Color color);
    // The hexadecimal digits of a value; with the decimal point, one digit of its fraction.
    static std::string GetHexValue(float value, bool considerDecimalPoint);
    // Each "(at path:line)" place of a stack trace becomes a link to that line.
    static std::string StacktraceWithHyperlinks(std::string_view stacktraceText);
    // The text without its space characters (U+0020 only).
    static std::string TruncateAllWhiteSpace(std::string_view t_ModifiableString);
    static bool IsSameString(std::string_view t_String1, std::string_view t_String2, bool t_TruncateWhiteSpace);
    static bool IsSameStringCaseInsensitive(std::string_view t_String1, std::string_view t_String2,
                                            bool t_TruncateWhiteSpace);

private:
    static std::string DecimalToHexNumeric(int value);
};

}  // namespace com::velmor::coreconsole
