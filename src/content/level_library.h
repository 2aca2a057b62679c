#pragma once
#include <string>
#include <vector>

#include "content/level_data.h"
#include "content/level_file_error.h"

namespace content {

// The shipped levels: every "*.level" file of a folder, in file-name order.
class LevelLibrary {
public:
    static constexpr const char* kExtension = ".level";
    // The "levels" folder of the game's content (ContentFolder).
    static std::string DefaultFolder();
    static std::vector<std::string> FilesIn(const std::string& folder);

    struct Loaded {
        std::vector<LevelData> levels;        // the good files, in order
        std::vector<LevelFileError> refused;  // the bad ones
    };
    static Loaded LoadFolder(const std::string& folder);
};

}  // namespace content
