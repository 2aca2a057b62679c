#pragma once
#include <string>
#include <vector>

#include "puzzle/level_data.h"
#include "puzzle/level_file_error.h"

namespace content {

class LevelCheckCache;

// The shipped levels: every "*.level" file of a folder, in file-name order. The game plays only
// the levels the level tool's check passes, so no refused level can soft-lock play.
class LevelLibrary {
public:
    static constexpr const char* kExtension = ".level";
    // The "levels" folder of the game's content (ContentFolder).
    static std::string DefaultFolder();
    static std::vector<std::string> FilesIn(const std::string& folder);

    struct Loaded {
        std::string folder;                   // where the files were looked for
        bool folderFound = false;
        std::vector<puzzle::LevelData> levels;        // the playable files, in order
        std::vector<puzzle::LevelFileError> refused;  // the others

        // Why no level can be played, naming the folder looked in; empty when some can.
        std::string WhyNoLevels() const;
    };
    // With `checksFolder` set, the check's verdicts are kept there (LevelCheckCache), so each
    // level is solved once per content, not at every start. Verdicts the folder itself carries
    // are trusted as well.
    static Loaded LoadFolder(const std::string& folder, const std::string& checksFolder = "");
    // Checks every level of `folder` and writes the verdicts into it, for the content to carry;
    // `written` says whether the file could be written.
    static Loaded WriteVerdicts(const std::string& folder, bool& written);

private:
    static Loaded Load(const std::string& folder, LevelCheckCache& checked);
};

}  // namespace content
