#pragma once
#include <cstdint>
#include <string>

#include "engine/log/log.h"

namespace com::velmor::coreconsole {

// One recorded log line.
struct DebugInfo {
    std::int64_t longTimeStamp = 0;  // local time in 100-nanosecond ticks since 0001-01-01
    std::string timeStamp;           // the same time as text, "MM/dd/yyyy HH:mm:ss"
    std::string prefix;
    std::string condition;  // the whole line
    engine::StackTrace stackTrace;  // named when shown
    engine::LogType logType = engine::LogType::Info;

    // A record of the line made now.
    static DebugInfo Now(std::string prefix, std::string condition, engine::StackTrace stackTrace,
                         engine::LogType type);
};

}  // namespace com::velmor::coreconsole
