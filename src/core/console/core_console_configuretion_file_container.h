#pragma once
#include <memory>
#include <vector>

#include "core/console/core_console_configuretion_file.h"
#include "core/console/core_console_enums.h"

namespace com::velmor::coreconsole {

// The channels loaded at start-up; a file's index is its ConfiguretionFileID.
class CoreConsoleConfiguretionFileContainer {
public:
    static constexpr const char* kResourcesFolder = "ConfiguretionFile";

    static std::vector<std::shared_ptr<CoreConsoleConfiguretionFile>> _arrayOfConfiguretionFile;

    // Run once at start-up, before anything else of the system.
    static void FetchCoreConsoleConfiguretionFile();
    // The file at that index; null for `none` and for an index no file has (with an error line).
    static CoreConsoleConfiguretionFile* GetConfiguretionFile(ConfiguretionFileID configuretionFileID);
};

}  // namespace com::velmor::coreconsole
