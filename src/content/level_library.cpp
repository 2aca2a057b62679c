/*
 * Turns a folder of level files into playable levels and refused ones with their faults. Both
 * loading entry points set up a verdict cache, pass it through the shared load and save it
 * afterwards. That load parses each file in sorted order and runs the checker only when the cache
 * has no verdict for the parsed level.
 */
#include "content/level_library.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "base/terminal_text.h"
#include "content/content_folder.h"
#include "content/level_check_cache.h"
#include "puzzle/level_checker.h"
#include "puzzle/level_file_parser.h"
#include "puzzle/path_search.h"

namespace content {
namespace fs = std::filesystem;
std::string LevelLibrary::DefaultFolder() { return ContentFolder::Find("levels"); }

std::vector<std::string> LevelLibrary::FilesIn(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    // A folder that can't be opened gives an empty list, and an error midway ends the listing with
    // the files found so far; neither throws.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == kExtension) files.push_back(it->path().string());
    // Directory iteration has no set order. The sort compares text, so "level10.level" comes
    // before "level2.level".
    std::sort(files.begin(), files.end());
    return files;
}

LevelLibrary::Loaded LevelLibrary::LoadFolder(const std::string& folder, const std::string& checksFolder) {
    LevelCheckCache checked(checksFolder, PathSearchRequest::kDefaultBranchBudget, folder);
    Loaded loaded = Load(folder, checked);
    checked.Save();
    return loaded;
}

LevelLibrary::Loaded LevelLibrary::WriteVerdicts(const std::string& folder, bool& written) {
    LevelCheckCache checked(folder, PathSearchRequest::kDefaultBranchBudget);
    // Solved afresh, so the file holds the levels there now and what today's check says of them.
    checked.Forget();
    Loaded loaded = Load(folder, checked);
    // Without the folder, the short circuit skips the save and reports false.
    written = loaded.folderFound && checked.Save();
    return loaded;
}

LevelLibrary::Loaded LevelLibrary::Load(const std::string& folder, LevelCheckCache& checked) {
    Loaded loaded;
    loaded.folder = folder;
    std::error_code ec;
    loaded.folderFound = fs::is_directory(folder, ec);
    // Same budget as the callers give the cache, so stored and fresh verdicts rest on the same
    // search limit.
    const puzzle::LevelChecker checker(PathSearchRequest::kDefaultBranchBudget);
    for (const std::string& file : FilesIn(folder)) {
        // Reading a file is cheap and tells most faults; solving it is what the verdicts spare.
        puzzle::LevelParseResult parsed = puzzle::LevelFileParser::ParseFile(file);
        if (!parsed.ok()) {
            loaded.refused.push_back(std::move(parsed.error));
            continue;
        }
        std::optional<LevelCheckCache::Verdict> verdict = checked.Find(*parsed.level);
        if (!verdict) {
            const puzzle::LevelCheckReport r = checker.CheckLevel(*parsed.level);
            verdict = LevelCheckCache::Verdict{r.ok, r.fault.line, r.fault.column, r.fault.reason};
            checked.Remember(*parsed.level, *verdict);
        }
        // The level is moved out only here, after the cache and checker have read it.
        if (verdict->ok) loaded.levels.push_back(std::move(*parsed.level));
        else loaded.refused.push_back({file, verdict->line, verdict->column, verdict->reason});
    }
    return loaded;
}

std::string LevelLibrary::Loaded::WhyNoLevels() const {
    if (!levels.empty()) return "";
    const std::string where = "'" + base::TerminalSafe(folder) + "'";
    if (!folderFound) return "no levels folder at " + where;
    if (refused.empty()) return "no level files (*" + std::string(kExtension) + ") in " + where;
    // No level was playable, so the refused count is the count of all files found: three refused
    // files read "none of the 3 level files".
    return "none of the " + std::to_string(refused.size()) + " level files in " + where + " can be played";
}

}  // namespace content
