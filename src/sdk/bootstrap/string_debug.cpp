/*
 * Sends lines to the engine's info log, either plain or wrapped by Colored, which adds the #
 * itself, so colour codes come without it.
 */
#include "sdk/bootstrap/string_debug.h"

#include "engine/log/log.h"

namespace BrivelSDK {

void StringDebug::Log(std::string_view str) { engine::Log::Info(str); }

void StringDebug::Log(std::string_view str, std::string_view hexColorCode) {
    engine::Log::Info(Colored(str, hexColorCode));
}

std::string StringDebug::Colored(std::string_view str, std::string_view hexColorCode) {
    return "<color=#" + std::string(hexColorCode) + ">" + std::string(str) + "</color>";
}

}  // namespace BrivelSDK
