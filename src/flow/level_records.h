#pragma once
#include <string>
#include <vector>

// What the player has done on each level, kept in the preference store under a key made from
// the level's file name without its leading number, so that moving a level to another place in
// the list keeps its record.
class LevelRecords {
public:
    struct Record {
        bool won = false;
        int stars = 0;      // 0 when the level has no star rating yet
        int bestMoves = 0;  // 0 when no count was kept
    };

    // The record keys of the levels, by level index.
    explicit LevelRecords(std::vector<std::string> levelKeys) : keys_(std::move(levelKeys)) {}
    // "first_crossing" for "content/levels/001_first_crossing.level".
    static std::string KeyOf(const std::string& levelFileName);

    int count() const { return static_cast<int>(keys_.size()); }
    Record Of(int levelIndex) const;
    // Keeps the better of the stored and the new stars and moves; 0 counts as none.
    void RecordWin(int levelIndex, int stars, int moves) const;

    // The counter only passes a level that was won: levels behind it get a record of a win if
    // they have none (a player from before records were kept, or one who replays an old level).
    void MarkPassed(int levelIndexDisplayed) const;
    // A level can be played once the one before it is won.
    bool Unlocked(int levelIndex) const;
    // The first level not yet won; when every one is, the one the counter plays.
    int NextToPlay(int levelIndexDisplayed) const;

    static constexpr const char* kWonPrefix = "LEVEL_WON_";
    static constexpr const char* kStarsPrefix = "LEVEL_STARS_";
    static constexpr const char* kBestPrefix = "LEVEL_BEST_";

private:
    bool Valid(int levelIndex) const { return levelIndex >= 0 && levelIndex < count(); }
    std::vector<std::string> keys_;
};
