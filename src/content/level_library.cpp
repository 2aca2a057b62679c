#include "content/level_library.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "base/terminal_text.h"
#include "content/content_folder.h"
#include "puzzle/level_checker.h"
#include "puzzle/path_search.h"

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
    loaded.folder = folder;
    std::error_code ec;
    loaded.folderFound = fs::is_directory(folder, ec);
    const puzzle::LevelChecker checker(PathSearchRequest::kDefaultBranchBudget);
    for (const std::string& file : FilesIn(folder)) {
        puzzle::LevelCheckReport r = checker.CheckFile(file);
        if (r.ok) loaded.levels.push_back(std::move(r.level));
        else loaded.refused.push_back(std::move(r.fault));
    }
    return loaded;
}

std::string LevelLibrary::Loaded::WhyNoLevels() const {
    if (!levels.empty()) return "";
    const std::string where = "'" + base::TerminalSafe(folder) + "'";
    if (!folderFound) return "no levels folder at " + where;
    if (refused.empty()) return "no level files (*" + std::string(kExtension) + ") in " + where;
    return "none of the " + std::to_string(refused.size()) + " level files in " + where + " can be played";
}

}  // namespace content
