/*
 * Holds the settings of a logging channel and, when switched on, records that channel's lines. The
 * default file copies its values into static globals, and linked files read those on every getter
 * call, so they follow later changes without being updated. EnableStackTrace subscribes
 * LogMessageReciever to the engine's log, where it keeps the lines that carry the channel's tag;
 * DisableStackTrace or the destructor ends the subscription.
 */
#include "core/console/core_console_configuretion_file.h"

#include "core/console/core_console.h"
#include "engine/core/engine.h"
#include "engine/core/statics.h"

namespace com::velmor::coreconsole {

// Defined above the globals copied from them, since statics in one source file are initialised in
// order of definition.
const engine::Color CoreConsoleConfiguretionFile::kDefaultColorForLog{1.f, 1.f, 1.f, 1.f};
const engine::Color CoreConsoleConfiguretionFile::kDefaultColorForWarning{1.f, 235.f / 255.f, 4.f / 255.f, 1.f};
const engine::Color CoreConsoleConfiguretionFile::kDefaultColorForLogError{1.f, 0.f, 0.f, 1.f};

CoreConsoleEnums::LogType CoreConsoleConfiguretionFile::GlobalLogType = CoreConsoleEnums::LogType::Verbose;
bool CoreConsoleConfiguretionFile::GlobalEnableStackTrace = false;
std::atomic<int> CoreConsoleConfiguretionFile::GlobalNumberOfLog = 100;
engine::Color CoreConsoleConfiguretionFile::GlobalColorForLog = kDefaultColorForLog;
engine::Color CoreConsoleConfiguretionFile::GlobalColorForLogWarning = kDefaultColorForWarning;
engine::Color CoreConsoleConfiguretionFile::GlobalColorForLogError = kDefaultColorForLogError;

// Repeats the initial values given above, so a changed default or a new global has to be entered
// in both places.
ENGINE_STATIC_RESET({
    using File = CoreConsoleConfiguretionFile;
    File::GlobalLogType = CoreConsoleEnums::LogType::Verbose;
    File::GlobalEnableStackTrace = false;
    File::GlobalNumberOfLog = 100;
    File::GlobalColorForLog = File::kDefaultColorForLog;
    File::GlobalColorForLogWarning = File::kDefaultColorForWarning;
    File::GlobalColorForLogError = File::kDefaultColorForLogError;
});

CoreConsoleConfiguretionFile::~CoreConsoleConfiguretionFile() {
    // Tests the remembered log, not the settings, so the handler that captured this is removed
    // whatever the switch says by now.
    if (attachedTo_) attachedTo_->logMessageReceivedThreaded.Remove(nullptr, this);
}

CoreConsoleEnums::LogType CoreConsoleConfiguretionFile::logType() const {
    return _isLinkedWithDefaultSetting ? GlobalLogType : _logType;
}
engine::Color CoreConsoleConfiguretionFile::ColorForLog() const {
    return _isLinkedWithDefaultSetting ? GlobalColorForLog : _colorForLog;
}
engine::Color CoreConsoleConfiguretionFile::ColorForWarning() const {
    return _isLinkedWithDefaultSetting ? GlobalColorForLogWarning : _colorForWarning;
}
engine::Color CoreConsoleConfiguretionFile::ColorForLogError() const {
    return _isLinkedWithDefaultSetting ? GlobalColorForLogError : _colorForLogError;
}
bool CoreConsoleConfiguretionFile::IsStackTraceEnabled() const {
    return _isLinkedWithDefaultSetting ? GlobalEnableStackTrace : _isStackTraceEnabled;
}
int CoreConsoleConfiguretionFile::NumberOfLog() const {
    return _isLinkedWithDefaultSetting ? GlobalNumberOfLog.load() : _numberOfLog.load();
}

void CoreConsoleConfiguretionFile::AssignGlobalValueForDefaultSetting() {
    // Other files leave the globals alone. The copies below read the file's own fields, not the
    // getters, which in a linked file would return the globals themselves.
    if (!_isMarkedAsDefaultSetting) return;
    GlobalLogType = _logType;
    GlobalEnableStackTrace = _isStackTraceEnabled;
    GlobalNumberOfLog = _numberOfLog.load();
    GlobalColorForLog = _colorForLog;
    GlobalColorForLogWarning = _colorForWarning;
    GlobalColorForLogError = _colorForLogError;
}

void CoreConsoleConfiguretionFile::EnableStackTrace() {
    // A second subscription would record each line twice, and without a running engine there is no
    // log to join.
    if (!IsStackTraceEnabled() || _isStackEventRegistered || !engine::Engine::HasCurrent()) return;
    attachedTo_ = &engine::Engine::Current().log();
    attachedTo_->logMessageReceivedThreaded.Add(
        [this](const std::string& condition, const engine::StackTrace& stackTrace, engine::LogType type) {
            LogMessageReciever(condition, stackTrace, type);
        },
        nullptr, this);
    // Recorded lines keep their stack, plain lines too.
    attachedTo_->SetStackTraceLevel(engine::LogType::Info);
    _isStackEventRegistered = true;
}

void CoreConsoleConfiguretionFile::DisableStackTrace() {
    // Call it while the switch is still on; the switch is not to change while the file records.
    if (!IsStackTraceEnabled() || !_isStackEventRegistered) return;
    if (attachedTo_) attachedTo_->logMessageReceivedThreaded.Remove(nullptr, this);
    attachedTo_ = nullptr;
    _isStackEventRegistered = false;
}

void CoreConsoleConfiguretionFile::LogMessageReciever(const std::string& condition,
                                                       const engine::StackTrace& stackTrace,
                                                       engine::LogType logType) {
    // A prefix of "Game" gives "[CoreConsole]_[Game]". It is looked for anywhere in the line,
    // because colour markup may stand before it.
    const std::string channel = std::string(CoreConsole::DEBUG_MESSAGE_PREFIX) + "_[" + _prefix + "]";
    if (condition.find(channel) == std::string::npos) return;
    // The capacity goes along with each line, so a linked file is bounded by the global number in
    // force at that moment.
    _listOfLogInfo.Append(DebugInfo::Now(_prefix, condition, stackTrace, logType), NumberOfLog());
}

}  // namespace com::velmor::coreconsole
