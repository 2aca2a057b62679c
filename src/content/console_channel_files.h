#pragma once
#include <string>

#include "engine/core/resources.h"

namespace content {

// The console's channels: every "*.txt" file of the content's "ConfiguretionFile" folder,
// registered in the resources under "ConfiguretionFile/<file name>". File names load in
// order and so decide each channel's identifier: they begin with a two-digit number.
struct ConsoleChannelFiles {
    static constexpr const char* kExtension = ".txt";
    static std::string DefaultFolder();
    // Each bad line is logged as a warning with its place; a file that cannot be read, as an error.
    static void Register(engine::Resources& resources, const std::string& folder);
};

}  // namespace content
