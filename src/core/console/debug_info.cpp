/*
 * Stamps a log line with the device's local time, as a tick count and as text, both from one clock
 * reading so that they agree.
 */
#include "core/console/debug_info.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace com::velmor::coreconsole {

namespace {
// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kTicksAtUnixEpoch = 621355968000000000LL;
// A tick is 100 nanoseconds.
constexpr std::int64_t kTicksPerSecond = 10000000LL;
}  // namespace

DebugInfo DebugInfo::Now(std::string prefix, std::string condition, engine::StackTrace stackTrace,
                         engine::LogType type) {
    using namespace std::chrono;
    const auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(since / 1000000000LL);
    std::tm local{};
    // Fills the caller's own struct, so threads logging at once share no buffer.
    localtime_r(&seconds, &local);
    DebugInfo info;
    // Adds the zone's offset to make the ticks local: two hours ahead of UTC adds 7200 * 10000000.
    info.longTimeStamp = kTicksAtUnixEpoch + since / 100 + static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
    // One culture for every device, so records read the same wherever they were made.
    char text[96];
    // tm_mon counts from 0 and tm_year from 1900, hence the additions.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    info.timeStamp = text;
    info.prefix = std::move(prefix);
    info.condition = std::move(condition);
    info.stackTrace = std::move(stackTrace);
    info.logType = type;
    return info;
}

}  // namespace com::velmor::coreconsole
