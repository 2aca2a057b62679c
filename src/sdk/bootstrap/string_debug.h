#pragma once
#include <string>
#include <string_view>

namespace BrivelSDK {

// The SDK's log lines, coloured per module with rich-text markup for the log console.
struct StringDebug {
    static void Log(std::string_view str);
    static void Log(std::string_view str, std::string_view hexColorCode);
    static std::string Colored(std::string_view str, std::string_view hexColorCode);
};

}  // namespace BrivelSDK
