#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "core/console/core_console_enums.h"
#include "core/console/debug_info_record.h"
#include "engine/core/data_asset.h"
#include "engine/log/log.h"
#include "engine/math/color.h"

namespace com::velmor::coreconsole {

// One logging channel: its prefix, level, colours and an optional record of its lines. The
// file marked as default gives its values to the globals that linked files follow.
class CoreConsoleConfiguretionFile : public engine::DataAsset {
public:
    CoreConsoleConfiguretionFile() = default;
    // Unloading the asset detaches its record receiver.
    ~CoreConsoleConfiguretionFile() override;
    CoreConsoleConfiguretionFile(const CoreConsoleConfiguretionFile&) = delete;
    CoreConsoleConfiguretionFile& operator=(const CoreConsoleConfiguretionFile&) = delete;

    static const engine::Color kDefaultColorForLog;
    static const engine::Color kDefaultColorForWarning;
    static const engine::Color kDefaultColorForLogError;

    // Designer-set. The prefix and the record's switch and capacity are read on the threads
    // that write log lines, so they are not changed while the file records.
    bool _isMarkedAsDefaultSetting = false;
    std::atomic<bool> _isLinkedWithDefaultSetting = false;
    std::string _name;
    std::string _prefix;
    CoreConsoleEnums::LogType _logType = CoreConsoleEnums::LogType::Verbose;
    bool _isStackTraceEnabled = false;
    std::atomic<int> _numberOfLog = 100;  // designers keep it within 10 to 333
    engine::Color _colorForLog = kDefaultColorForLog;
    engine::Color _colorForWarning = kDefaultColorForWarning;
    engine::Color _colorForLogError = kDefaultColorForLogError;
    engine::LogType _clearLogType = engine::LogType::Error;  // for designer tools

    // The global settings, given by the default file.
    static CoreConsoleEnums::LogType GlobalLogType;
    static bool GlobalEnableStackTrace;
    static std::atomic<int> GlobalNumberOfLog;
    static engine::Color GlobalColorForLog;
    static engine::Color GlobalColorForLogWarning;
    static engine::Color GlobalColorForLogError;

    // The global value when linked with the default setting, the file's own otherwise.
    CoreConsoleEnums::LogType logType() const;
    engine::Color ColorForLog() const;
    engine::Color ColorForWarning() const;
    engine::Color ColorForLogError() const;
    bool IsStackTraceEnabled() const;
    int NumberOfLog() const;
    bool IsDefaultSettings() const { return _isMarkedAsDefaultSetting; }
    const std::string& Prefix() const { return _prefix; }
    bool isStackEventRegistered() const { return _isStackEventRegistered; }

    void AssignGlobalValueForDefaultSetting();
    void EnableStackTrace();
    void DisableStackTrace();

    // The record, oldest first.
    std::vector<DebugInfo> listOfLogInfo() const { return _listOfLogInfo.Snapshot(); }
    const DebugInfoRecord& record() const { return _listOfLogInfo; }
    void ClearAllLog() { _listOfLogInfo.ClearAll(); }
    void ClearLog(engine::LogType logType) { _listOfLogInfo.Clear(logType); }
    int GetNumberOfLog(engine::LogType logType) const { return _listOfLogInfo.Count(logType); }

    // Hears every line of the program, on the thread that wrote it.
    void LogMessageReciever(const std::string& condition, const engine::StackTrace& stackTrace,
                            engine::LogType logType);

private:
    std::atomic<bool> _isStackEventRegistered = false;
    DebugInfoRecord _listOfLogInfo;
    engine::Logger* attachedTo_ = nullptr;
};

}  // namespace com::velmor::coreconsole
