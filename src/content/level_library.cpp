#include "content/level_library.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "content/content_folder.h"
#include "content/level_file_parser.h"

namespace content {
namespace fs = std::filesystem;
std::string LevelLibrary::DefaultFolder() { return ContentFolder::Find("levels"); }

std::vector<std::string> LevelLibrary::FilesIn(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == kExtension) files.push_back(it->path().string());
    std::sort(files.begin(), files.end());
    return files;
}

LevelLibrary::Loaded LevelLibrary::LoadFolder(const std::string& folder) {
    Loaded loaded;
    for (const std::string& file : FilesIn(folder)) {
        LevelParseResult r = LevelFileParser::ParseFile(file);
        if (r.ok()) loaded.levels.push_back(std::move(*r.level));
        else loaded.refused.push_back(std::move(r.error));
    }
    return loaded;
}

}  // namespace content
