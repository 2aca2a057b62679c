#pragma once

namespace com::velmor::coreconsole {

// A channel's index in the loaded configuration files; `none` addresses no file on purpose.
enum class ConfiguretionFileID { DefaultSettings = 0, GameEvent = 1, NewCoreConsoleAsset = 2, none = 3 };

// The enumeration's name of an identifier; null for a number it does not define.
const char* ConfiguretionFileIDName(ConfiguretionFileID id);

namespace CoreConsoleEnums {
enum class LogType { Verbose = 0, Info = 1, Error = 2, None = 3 };
enum class PackageStatus { InDevelopment = 0, Production = 1 };
}  // namespace CoreConsoleEnums

struct CoreConsoleConstants {
    // The tick priority declared for the configuration container.
    static constexpr int EXECUTION_ORDER_FOR_CONFIGUREION_FILE_CONTAINER = -100000;
};

}  // namespace com::velmor::coreconsole
