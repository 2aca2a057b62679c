/*
 * Finds a data folder by trying the environment variable, the program's folder, the working folder
 * and a plain relative path, in that order.
 */
#include "content/content_folder.h"

#include <cstdlib>
#include <filesystem>

namespace content {
namespace fs = std::filesystem;

namespace {
std::string FindUpwards(fs::path from, const std::string& sub) {
    std::error_code ec;
    for (; !from.empty(); from = from.parent_path()) {
        const fs::path candidate = from / "content" / sub;
        if (fs::is_directory(candidate, ec)) return candidate.string();
        // The parent of the file system root is the root itself, so without this the climb would
        // never end.
        if (from == from.parent_path()) break;
    }
    return "";
}
}  // namespace

std::string ContentFolder::Find(const std::string& sub) {
    // Taken as given, without checking that the folder exists; an empty value counts as unset.
    if (const char* root = std::getenv("BEAR_CONTENT_DIR"); root && *root) return (fs::path(root) / sub).string();
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        if (std::string found = FindUpwards(self.parent_path(), sub); !found.empty()) return found;
    }
    if (std::string found = FindUpwards(fs::current_path(ec), sub); !found.empty()) return found;
    return "content/" + sub;
}

}  // namespace content
