/*
 * Loads the console's channel files into the resources: it lists the folder, sorts the paths, then
 * reads, parses and registers each file in turn. A folder that can't be listed ends the work with
 * a warning, while an unreadable file is skipped and the rest still load.
 */
#include "content/console_channel_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "content/content_folder.h"
#include "core/console/configuretion_file_reader.h"
#include "core/console/core_console_configuretion_file_container.h"
#include "engine/log/log.h"

namespace content {
namespace fs = std::filesystem;
using com::velmor::coreconsole::ConfiguretionFileReader;
using com::velmor::coreconsole::CoreConsoleConfiguretionFileContainer;

std::string ConsoleChannelFiles::DefaultFolder() {
    return ContentFolder::Find(CoreConsoleConfiguretionFileContainer::kResourcesFolder);
}

void ConsoleChannelFiles::Register(engine::Resources& resources, const std::string& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // The error code overloads keep a missing folder from throwing; an error midway also ends the
    // loop, and the files found so far are then dropped.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == kExtension) files.push_back(it->path());
    if (ec) {
        engine::Log::Warning("No console channel files: " + folder + " can't be read (" + ec.message() + ")");
        return;
    }
    // Directory iteration has no defined order, so sorting is what puts "02..." before "10...".
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in) {
            engine::Log::Error("Console channel file " + path.string() + " can't be read");
            continue;
        }
        ConfiguretionFileReader::Read read = ConfiguretionFileReader::Parse(text.str(), path.string());
        for (const std::string& problem : read.problems) engine::Log::Warning("Console channel file " + problem);
        // A file with bad lines is still registered, with whatever the parser made of it.
        resources.RegisterAsset(std::string(CoreConsoleConfiguretionFileContainer::kResourcesFolder) + "/" +
                                    path.stem().string(),
                                std::move(read.file));
    }
}

}  // namespace content
