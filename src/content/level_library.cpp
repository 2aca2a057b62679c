#include "content/level_library.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "content/level_file_parser.h"

namespace content {
namespace fs = std::filesystem;
namespace {

std::string FindUpwards(fs::path from) {
    std::error_code ec;
    for (; !from.empty(); from = from.parent_path()) {
        const fs::path candidate = from / "content" / "levels";
        if (fs::is_directory(candidate, ec)) return candidate.string();
        if (from == from.parent_path()) break;
    }
    return "";
}

}  // namespace

std::string LevelLibrary::DefaultFolder() {
    if (const char* root = std::getenv("BEAR_CONTENT_DIR"); root && *root) return (fs::path(root) / "levels").string();
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        if (std::string found = FindUpwards(self.parent_path()); !found.empty()) return found;
    }
    if (std::string found = FindUpwards(fs::current_path(ec)); !found.empty()) return found;
    return "content/levels";
}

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
