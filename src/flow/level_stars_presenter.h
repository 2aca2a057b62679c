#pragma once
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

// A won level's score: the stars the puzzle's rule gives the moves made against the solver's
// fewest, and the level's best, kept on the device per level file and shown on the result
// panels ("3 moves, best 2").
class LevelStarsPresenter : public engine::Component {
public:
    static engine::Handle<LevelStarsPresenter> instance;

    // Designer-set: the result panels' lines.
    std::vector<engine::Handle<engine::Text>> scoreTexts;

    static std::string BestKey(const std::string& levelFile) { return "levelBest_" + levelFile; }
    static std::string StarsKey(const std::string& levelFile) { return "levelStars_" + levelFile; }
    // "★★☆  3 moves, best 2".
    static std::string ScoreLine(int stars, int moves, int best);

    // Of the last level won.
    int stars() const { return stars_; }
    int best() const { return best_; }

    void RecordWin();

    void OnCreate() override;
    void OnStart() override;

private:
    int stars_ = 0;
    int best_ = 0;
};
