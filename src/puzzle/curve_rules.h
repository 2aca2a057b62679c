#pragma once
#include <optional>
#include <string>
#include <vector>

#include "puzzle/level_difficulty.h"
#include "puzzle/level_file_error.h"

namespace puzzle {

// One level on the curve: where it is played and what it measures.
struct CurvePoint {
    std::string fileName;
    std::string chapter;
    LevelMeasures measures;
};

// The designer's rules for how difficulty rises through the shipped levels, from a small
// `key = value` file beside them (CurveRules::kFileName):
//   step = 2            how much difficulty counts as one step
//   lookAhead = 2       no level harder than the one this many places later in its chapter by
//                       more than a step (a new chapter may start gently on its new idea)
//   chapterRises = yes  every chapter's last level harder than its first
//   chaptersRise = yes  every chapter ends at least as hard as the one before
//   lastMoves = 10      the last level needs at least this many moves (0: no rule)
struct CurveRules {
    static constexpr const char* kFileName = "curve.rules";

    double step = 2.;
    int lookAhead = 2;
    bool chapterRises = true;
    bool chaptersRise = true;
    int lastMoves = 0;

    static struct ParsedCurveRules Parse(const std::string& text, const std::string& fileName);
    static struct ParsedCurveRules ParseFile(const std::string& path);

    // Each place the levels, in play order, break a rule, as one printable line; none when the
    // curve holds.
    std::vector<std::string> Breaks(const std::vector<CurvePoint>& levels) const;
};

struct ParsedCurveRules {
    std::optional<CurveRules> rules;  // set exactly when the file is good
    LevelFileError error;             // else where and why not
};

}  // namespace puzzle
