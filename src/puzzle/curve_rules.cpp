/*
 * Reads the designer's curve settings from key = value text and holds a list of levels against
 * them. Parsing starts from the defaults, overwrites the keys it meets and stops at the first bad
 * line; the rules are handed over once the whole text has passed. Breaks then runs four separate
 * checks over the levels in play order and gathers their lines, so one level can be named by more
 * than one rule.
 */
#include "puzzle/curve_rules.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "base/terminal_text.h"

namespace puzzle {
namespace {

std::string Trim(const std::string& s) {
    // The carriage return is in the set because files are opened in binary mode, where a CR LF
    // line would otherwise leave it on the value.
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::string Shown(double d) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", d);
    return text;
}

std::string NameOf(const CurvePoint& p) { return base::TerminalSafe(p.fileName); }

}  // namespace

ParsedCurveRules CurveRules::Parse(const std::string& text, const std::string& fileName) {
    ParsedCurveRules parsed;
    CurveRules rules;
    std::istringstream in(text);
    int lineNo = 0;
    // Captures by reference, so the error carries the number of the line being parsed when it is
    // called; parsed.rules is still unset then.
    const auto fail = [&](const std::string& reason) {
        parsed.error = {fileName, lineNo, 1, reason};
        return parsed;
    };
    for (std::string raw; std::getline(in, raw);) {
        ++lineNo;
        // The remark after '#' is cut before trimming, so a line holding nothing else comes out
        // empty; it is skipped but still counted. Without a '#', substr takes the whole line.
        const std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos) return fail("expected 'key = value'");
        const std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
        const char* end = value.data() + value.size();
        if (key == "chapterRises") {
            if (value != "yes" && value != "no") return fail("chapterRises is yes or no, got '" + base::TerminalSafe(value) + "'");
            rules.chapterRises = value == "yes";
        } else if (key == "chaptersRise") {
            if (value != "yes" && value != "no") return fail("chaptersRise is yes or no, got '" + base::TerminalSafe(value) + "'");
            rules.chaptersRise = value == "yes";
        } else if (key == "step") {
            const auto [ptr, ec] = std::from_chars(value.data(), end, rules.step);
            // The pointer must reach the end of the value, so "2x" is refused although from_chars
            // reads the 2. The negated comparison also refuses a NaN, which a plain step < 0 would
            // let through.
            if (value.empty() || ec != std::errc() || ptr != end || !(rules.step >= 0.))
                return fail("step is a number of 0 or more, got '" + base::TerminalSafe(value) + "'");
        } else if (key == "lookAhead" || key == "lastMoves") {
            // One branch serves both whole numbers. lookAhead starts at 1, since 0 would compare a
            // level with itself; lastMoves may be 0, which switches its rule off.
            int& field = key == "lookAhead" ? rules.lookAhead : rules.lastMoves;
            const auto [ptr, ec] = std::from_chars(value.data(), end, field);
            if (value.empty() || ec != std::errc() || ptr != end || field < (key == "lookAhead" ? 1 : 0))
                return fail(key + " is a whole number of " + (key == "lookAhead" ? "1" : "0") + " or more, got '" +
                            base::TerminalSafe(value) + "'");
        } else {
            return fail("unknown key '" + base::TerminalSafe(key) + "' (keys: step, lookAhead, chapterRises, chaptersRise, lastMoves)");
        }
    }
    // A key given twice keeps its later value, and a key left out keeps its default.
    parsed.rules = rules;
    return parsed;
}

ParsedCurveRules CurveRules::ParseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf())) {
        ParsedCurveRules parsed;
        parsed.error = {path, 0, 0, "cannot read the curve rules"};
        return parsed;
    }
    return Parse(text.str(), path);
}

std::vector<std::string> CurveRules::Breaks(const std::vector<CurvePoint>& levels) const {
    std::vector<std::string> breaks;
    const int n = static_cast<int>(levels.size());
    // Compares pairs exactly lookAhead places apart: with 5 levels and lookAhead 2 the pairs are
    // 0-2, 1-3 and 2-4. A list too short for one pair passes.
    for (int i = 0; i + lookAhead < n; ++i) {
        const CurvePoint &here = levels[i], &later = levels[i + lookAhead];
        // A new chapter may start gently on its new idea.
        if (here.chapter != later.chapter) continue;
        const double drop = here.measures.difficulty - later.measures.difficulty;
        // A drop of exactly one step is allowed: with step 2, a level of 7.0 may be followed two
        // places later by 5.0, but not by 4.5.
        if (drop > step)
            breaks.push_back(NameOf(here) + ": difficulty " + Shown(here.measures.difficulty) + " is more than a step (" +
                             Shown(step) + ") above " + NameOf(later) + " " + std::to_string(lookAhead) +
                             " places later (" + Shown(later.measures.difficulty) + ")");
    }
    // A chapter is a run of neighbouring levels with the same name, so a name that comes back
    // later counts as a new chapter. A run of one level is not judged; equal first and last
    // difficulty is a break.
    for (int first = 0; chapterRises && first < n;) {
        int last = first;
        while (last + 1 < n && levels[last + 1].chapter == levels[first].chapter) ++last;
        if (last > first && levels[last].measures.difficulty <= levels[first].measures.difficulty)
            breaks.push_back("chapter '" + base::TerminalSafe(levels[first].chapter) + "': its last level " +
                             NameOf(levels[last]) + " (" + Shown(levels[last].measures.difficulty) +
                             ") is not harder than its first " + NameOf(levels[first]) + " (" +
                             Shown(levels[first].measures.difficulty) + ")");
        first = last + 1;
    }
    // Lies below any difficulty of 0 or more, so the first chapter has nothing to fall short of.
    double lastEnd = -1.;
    for (int i = 0; chaptersRise && i < n; ++i) {
        if (i + 1 < n && levels[i + 1].chapter == levels[i].chapter) continue;
        if (levels[i].measures.difficulty < lastEnd)
            breaks.push_back("chapter '" + base::TerminalSafe(levels[i].chapter) + "' ends on " + NameOf(levels[i]) +
                             " (" + Shown(levels[i].measures.difficulty) + "), easier than the chapter before ends (" +
                             Shown(lastEnd) + ")");
        // Set after a break too, so each chapter is held against the one directly before it: ends
        // of 5, 3 and 4 report the second chapter alone.
        lastEnd = levels[i].measures.difficulty;
    }
    if (n > 0 && levels.back().measures.fewestMoves < lastMoves)
        breaks.push_back(NameOf(levels.back()) + ": the last level takes " +
                         std::to_string(levels.back().measures.fewestMoves) + " moves, fewer than " +
                         std::to_string(lastMoves));
    return breaks;
}

}  // namespace puzzle
