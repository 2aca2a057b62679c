/*
 * Loads the channel files into a shared list and finds them by index. Loading also applies the
 * default file's globals and starts recording; until it has run, the list is empty and lookups
 * give null.
 */
#include "core/console/core_console_configuretion_file_container.h"

#include <string>

#include "core/console/core_console.h"
#include "engine/core/engine.h"
#include "engine/core/statics.h"

namespace com::velmor::coreconsole {

std::vector<std::shared_ptr<CoreConsoleConfiguretionFile>> CoreConsoleConfiguretionFileContainer::_arrayOfConfiguretionFile;

ENGINE_STATIC_RESET({ CoreConsoleConfiguretionFileContainer::_arrayOfConfiguretionFile.clear(); });

void CoreConsoleConfiguretionFileContainer::FetchCoreConsoleConfiguretionFile() {
    _arrayOfConfiguretionFile =
        engine::Engine::Current().resources().LoadAll<CoreConsoleConfiguretionFile>(kResourcesFolder);
    // The globals must be set before the second loop, since linked files read them in
    // EnableStackTrace. The first marked file wins, and it is not set to record.
    CoreConsoleConfiguretionFile* defaultFile = nullptr;
    for (const auto& file : _arrayOfConfiguretionFile)
        if (file->_isMarkedAsDefaultSetting) {
            defaultFile = file.get();
            defaultFile->AssignGlobalValueForDefaultSetting();
            break;
        }
    for (const auto& file : _arrayOfConfiguretionFile)
        if (file.get() != defaultFile) file->EnableStackTrace();
}

CoreConsoleConfiguretionFile* CoreConsoleConfiguretionFileContainer::GetConfiguretionFile(ConfiguretionFileID id) {
    const int index = static_cast<int>(id);
    if (index >= 0 && index < static_cast<int>(_arrayOfConfiguretionFile.size()))
        return _arrayOfConfiguretionFile[static_cast<size_t>(index)].get();
    const char* name = ConfiguretionFileIDName(id);
    if (name && std::string(name) == "none") return nullptr;
    const std::string shown = name ? name : std::to_string(index);
    // This form takes no identifier, so reporting a bad one cannot lead back into this lookup.
    // With 3 files, index 5 ends here unless its name is "none".
    CoreConsole::LogError("Invalid Enum = " + shown + " : ID = " + std::to_string(index), engine::Color::clear(), "");
    return nullptr;
}

}  // namespace com::velmor::coreconsole
