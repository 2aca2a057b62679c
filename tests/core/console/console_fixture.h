/*
 * Puts channel files into the engine's resources and runs the real fetch over them, so tests can
 * change a file between AddFile and Fetch.
 */
#pragma once
#include <memory>
#include <string>

#include "core/console/core_console_configuretion_file.h"
#include "core/console/core_console_configuretion_file_container.h"
#include "support/engine_fixture.h"

namespace console_test {

using com::velmor::coreconsole::CoreConsoleConfiguretionFile;
using com::velmor::coreconsole::CoreConsoleConfiguretionFileContainer;

// An engine whose resources hold channel files made by the test, fetched as at start-up.
class ConsoleTest : public testing_support::EngineTest {
protected:
    // The asset path is the folder plus the name, and the name decides the load order. The caller
    // shares the stored object, so later changes to it reach the fetch.
    std::shared_ptr<CoreConsoleConfiguretionFile> AddFile(const std::string& name, const std::string& prefix) {
        auto file = std::make_shared<CoreConsoleConfiguretionFile>();
        file->_name = name;
        file->_prefix = prefix;
        engine().resources().RegisterAsset(std::string(CoreConsoleConfiguretionFileContainer::kResourcesFolder) + "/" +
                                               name,
                                           file);
        return file;
    }
    void Fetch() { CoreConsoleConfiguretionFileContainer::FetchCoreConsoleConfiguretionFile(); }
    // Needs at least one logged line.
    const Line& LastLine() const { return logLines.back(); }
};

}  // namespace console_test
