#pragma once
#include <string_view>

#include "core/console/console_message.h"
#include "core/console/core_console_configuretion_file.h"
#include "core/console/core_console_enums.h"
#include "core/console/debug_info.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace com::velmor::coreconsole {

// Writes "[CoreConsole]" lines to the engine's log: an optional colour markup and channel
// prefix around the message, gated by the channel's or the global level. Log writes plain
// lines, LogWarning warnings and LogError errors; each comes in six forms: a colour and prefix
// of the caller's under the global level, a configuration file, or a file's identifier, each
// with or without a context object.
class CoreConsole {
public:
    static constexpr const char* DEBUG_MESSAGE_PREFIX = "[CoreConsole]";
    using DebugInfo = coreconsole::DebugInfo;

#define CORE_CONSOLE_FAMILY(Name)                                                                              \
    static void Name(const ConsoleMessage& message, engine::Color color, std::string_view prefix);            \
    static void Name(const ConsoleMessage& message, const engine::Object* context, engine::Color color,       \
                     std::string_view prefix);                                                                 \
    static void Name(const ConsoleMessage& message, const CoreConsoleConfiguretionFile* configuretionFile);   \
    static void Name(const ConsoleMessage& message, const engine::Object* context,                            \
                     const CoreConsoleConfiguretionFile* configuretionFile);                                   \
    static void Name(const ConsoleMessage& message, ConfiguretionFileID configuretionFileID);                 \
    static void Name(const ConsoleMessage& message, const engine::Object* context,                            \
                     ConfiguretionFileID configuretionFileID);
    CORE_CONSOLE_FAMILY(Log)
    CORE_CONSOLE_FAMILY(LogWarning)
    CORE_CONSOLE_FAMILY(LogError)
#undef CORE_CONSOLE_FAMILY

    enum class Family { Log, LogWarning, LogError };
    // Whether a family's lines pass a level.
    static bool Passes(Family family, CoreConsoleEnums::LogType level);
    // The line as written: markup, tag, prefix part and message.
    static std::string Format(std::string_view message, engine::Color color, std::string_view prefix);

private:
    static void Write(Family family, const ConsoleMessage& message, const engine::Object* context,
                      CoreConsoleEnums::LogType level, engine::Color color, std::string_view prefix);
    static void WriteThrough(Family family, const ConsoleMessage& message, const engine::Object* context,
                             const CoreConsoleConfiguretionFile* file);
};

}  // namespace com::velmor::coreconsole
