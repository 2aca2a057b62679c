#pragma once

namespace BrivelSDK {

// How much an SDK part says: a line of a required level shows when the active level is at
// least that level.
enum class LogLevel { None = 0, Critical = 1, Important = 2, All = 3 };

inline bool Shows(LogLevel active, LogLevel required) { return static_cast<int>(active) >= static_cast<int>(required); }

}  // namespace BrivelSDK
