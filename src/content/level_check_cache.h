#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "puzzle/level_data.h"
#include "puzzle/level_file_error.h"

namespace content {

// The level check's verdicts, kept in the data folder by what each level holds. Checking a
// level solves it, which a hard level makes take seconds, while the shipped levels change only
// with a new version of the game's content: the game checks each level once, not at every start.
// A verdict belongs to the level's content (as the level writer spells it) and the branch
// budget, so an edited level, or another budget, is checked afresh. The levels folder may carry
// the same file, written by the level tool when the content is made: those verdicts are read,
// never written, so even a fresh data folder (a demo's throwaway one) solves nothing at start.
class LevelCheckCache {
public:
    static constexpr const char* kFileName = "level_checks.txt";

    struct Verdict {
        bool ok = false;
        int line = 0, column = 0;  // of a refusal
        std::string reason;
    };

    // Empty `folder`: nothing is read or kept. Empty `shippedFolder`: no verdicts came with the
    // levels. An unreadable or foreign file reads as empty.
    LevelCheckCache(std::string folder, int branchBudget, const std::string& shippedFolder = "");

    std::optional<Verdict> Find(const puzzle::LevelData& level) const;
    void Remember(const puzzle::LevelData& level, Verdict verdict);
    // Writes the verdicts when some are new; written beside and renamed, so a crash mid-write
    // never leaves half a file. False when it could not be written (the next start checks again).
    bool Save();
    // Drops what the kept file held, so the next Save writes only what was remembered since.
    void Forget();

private:
    using Verdicts = std::map<std::uint64_t, Verdict>;
    static Verdicts Read(const std::string& path);
    std::uint64_t Key(const puzzle::LevelData& level) const;
    std::string path_;
    int branchBudget_;
    Verdicts verdicts_;
    Verdicts shipped_;
    bool changed_ = false;
};

}  // namespace content
