/*
 * Brings the public forms of Log, LogWarning and LogError down to one path. Forms that take a file
 * or an identifier go through WriteThrough, which reads level, colour and prefix from the file;
 * the others go straight to Write with the global level. Write drops what the level does not let
 * through, has Format build the line and hands it to the engine's log.
 */
#include "core/console/core_console.h"

#include "core/console/core_console_configuretion_file_container.h"
#include "core/console/core_console_utility.h"
#include "engine/log/log.h"

namespace com::velmor::coreconsole {

using Level = CoreConsoleEnums::LogType;
using File = CoreConsoleConfiguretionFile;

// The levels are sets of families, not a rising scale. Verbose lets all three through, Info lets
// plain lines and errors through but not warnings, and Error lets only errors through. With any
// other level nothing is written.
bool CoreConsole::Passes(Family family, Level level) {
    switch (family) {
        case Family::Log: return level == Level::Verbose || level == Level::Info;
        case Family::LogWarning: return level == Level::Verbose;
        case Family::LogError: return level == Level::Verbose || level == Level::Info || level == Level::Error;
    }
    return false;
}

// The clear colour stands for no markup. With it, message "Ready" and prefix "Net" give
// "[CoreConsole]_[Net]: Ready", and an empty prefix gives "[CoreConsole]: Ready". With another
// colour the tags enclose the whole line, tag and prefix included.
std::string CoreConsole::Format(std::string_view message, engine::Color color, std::string_view prefix) {
    const bool coloured = !(color == engine::Color::clear());
    std::string line;
    if (coloured) line += "<color=" + CoreConsoleUtility::GetHexColorFromRGBColor(color) + ">";
    line += DEBUG_MESSAGE_PREFIX;
    // The bracketed form must match the text that LogMessageReciever searches for; if only one of
    // them changes, channels stop recording their lines.
    if (prefix.empty()) line += ": ";
    else line += "_[" + std::string(prefix) + "]: ";
    line += message;
    if (coloured) line += "</color>";
    return line;
}

void CoreConsole::Write(Family family, const ConsoleMessage& message, const engine::Object* context, Level level,
                        engine::Color color, std::string_view prefix) {
    // Checked before Format, so a dropped line costs no string building. It never reaches the
    // engine's log either, so no channel records it.
    if (!Passes(family, level)) return;
    const std::string line = Format(message.text(), color, prefix);
    switch (family) {
        case Family::Log: engine::Log::Info(line, context); break;
        case Family::LogWarning: engine::Log::Warning(line, context); break;
        case Family::LogError: engine::Log::Error(line, context); break;
    }
}

void CoreConsole::WriteThrough(Family family, const ConsoleMessage& message, const engine::Object* context,
                               const File* file) {
    // Without a file the line is written plainly, as for an identifier that reaches none.
    if (!file) return Write(family, message, context, File::GlobalLogType, engine::Color::clear(), "");
    // The getters give the global colour and level for a linked file, but the prefix is the file's
    // own even then.
    const engine::Color color = family == Family::Log          ? file->ColorForLog()
                                : family == Family::LogWarning ? file->ColorForWarning()
                                                               : file->ColorForLogError();
    Write(family, message, context, file->logType(), color, file->Prefix());
}

// Name serves as both the method and the Family enumerator, so the two must be spelled alike. The
// identifier forms look the file up before the level is checked: an index that no file has can
// produce an error line even when the message itself is filtered out. The lookup's null then makes
// WriteThrough write the message plainly.
#define CORE_CONSOLE_FAMILY(Name)                                                                               \
    void CoreConsole::Name(const ConsoleMessage& message, engine::Color color, std::string_view prefix) {      \
        Write(Family::Name, message, nullptr, File::GlobalLogType, color, prefix);                              \
    }                                                                                                           \
    void CoreConsole::Name(const ConsoleMessage& message, const engine::Object* context, engine::Color color,  \
                           std::string_view prefix) {                                                           \
        Write(Family::Name, message, context, File::GlobalLogType, color, prefix);                              \
    }                                                                                                           \
    void CoreConsole::Name(const ConsoleMessage& message, const File* configuretionFile) {                     \
        WriteThrough(Family::Name, message, nullptr, configuretionFile);                                        \
    }                                                                                                           \
    void CoreConsole::Name(const ConsoleMessage& message, const engine::Object* context,                       \
                           const File* configuretionFile) {                                                     \
        WriteThrough(Family::Name, message, context, configuretionFile);                                        \
    }                                                                                                           \
    void CoreConsole::Name(const ConsoleMessage& message, ConfiguretionFileID configuretionFileID) {           \
        WriteThrough(Family::Name, message, nullptr,                                                            \
                     CoreConsoleConfiguretionFileContainer::GetConfiguretionFile(configuretionFileID));         \
    }                                                                                                           \
    void CoreConsole::Name(const ConsoleMessage& message, const engine::Object* context,                       \
                           ConfiguretionFileID configuretionFileID) {                                           \
        WriteThrough(Family::Name, message, context,                                                            \
                     CoreConsoleConfiguretionFileContainer::GetConfiguretionFile(configuretionFileID));         \
    }
// A new family needs a line here and in the header's list, an enumerator, a case in Passes and in
// Write, and a colour in WriteThrough, where the last branch takes whatever is not Log or
// LogWarning.
CORE_CONSOLE_FAMILY(Log)
CORE_CONSOLE_FAMILY(LogWarning)
CORE_CONSOLE_FAMILY(LogError)
#undef CORE_CONSOLE_FAMILY

}  // namespace com::velmor::coreconsole
