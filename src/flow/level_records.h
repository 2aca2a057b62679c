#pragma once
#include <string>
#include <vector>

// What the player has done on each level, from the preference store: whether it was won, and
// the stars and best the level's score keeps (LevelStarsPresenter), all by the level's file
// name (puzzle::LevelFileName).
class LevelRecords {
public:
    struct Record {
        bool won = false;
        int stars = 0;      // 0 when no score was kept
        int bestMoves = 0;  // 0 when no score was kept
    };

    // The file names of the levels, by level index.
    explicit LevelRecords(std::vector<std::string> levelFiles) : files_(std::move(levelFiles)) {}
    static std::string WonKey(const std::string& levelFile) { return "levelWon_" + levelFile; }

    int count() const { return static_cast<int>(files_.size()); }
    Record Of(int levelIndex) const;
    void RecordWin(int levelIndex) const;
    // The counter only passes a level that was won: levels behind it get a record of a win if
    // they have none (a player from before records were kept, or one who replays an old level).
    void MarkPassed(int levelIndexDisplayed) const;
    // A level can be played once the one before it is won.
    bool Unlocked(int levelIndex) const;
    // The first level not yet won; when every one is, the one the counter plays.
    int NextToPlay(int levelIndexDisplayed) const;

private:
    bool Valid(int levelIndex) const { return levelIndex >= 0 && levelIndex < count(); }
    std::vector<std::string> files_;
};
