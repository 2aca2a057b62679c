/*
 * Checks a folder's levels through the level library, which also writes the verdicts file, and
 * reports the outcome.
 */
#include <filesystem>

#include "base/terminal_text.h"
#include "content/level_check_cache.h"
#include "content/level_library.h"
#include "scene_commands.h"

int RunVerdictsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        err << "usage: bear-rescue-levels verdicts FOLDER\n";
        return 2;
    }
    // Set by WriteVerdicts. It is looked at after folderFound, so a missing folder is reported as
    // that and not as a failed write.
    bool written = false;
    const content::LevelLibrary::Loaded loaded = content::LevelLibrary::WriteVerdicts(args[0], written);
    const std::string file = (std::filesystem::path(args[0]) / content::LevelCheckCache::kFileName).string();
    if (!loaded.folderFound) {
        err << "verdicts: " << loaded.WhyNoLevels() << '\n';
        return 1;
    }
    if (!written) {
        err << "verdicts: could not write '" << base::TerminalSafe(file) << "'\n";
        return 1;
    }
    for (const puzzle::LevelFileError& refused : loaded.refused) out << "refused: " << refused.Describe() << '\n';
    out << loaded.levels.size() << " playable, " << loaded.refused.size() << " refused; verdicts in '"
        << base::TerminalSafe(file) << "'\n";
    // Refused levels do not fail the command: 10 playable and 2 refused still exit 0, as the
    // verdicts were written.
    return 0;
}
