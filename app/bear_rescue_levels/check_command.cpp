/*
 * Validates and solves level files, and on request holds the run of them against the difficulty
 * curve's rules. RunCheckCommand reads the options and either leaves the work to the level checker
 * or passes the files to CheckCurve. The same branch budget bounds the solver both ways. Usage
 * mistakes exit 2; refused levels, unreadable rules and broken curve rules exit 1.
 */
#include <charconv>
#include <filesystem>
#include <utility>

#include "base/terminal_text.h"
#include "commands.h"
#include "puzzle/curve_rules.h"
#include "puzzle/level_checker.h"
#include "puzzle/level_difficulty.h"
#include "puzzle/path_search.h"

namespace {

// Every level checked and measured, then the curve they make held against the designer's rules.
int CheckCurve(const std::vector<std::string>& files, const std::string& rulesFile, int budget, std::ostream& out,
               std::ostream& err) {
    // Read before a level is solved, so a bad rules file ends the run without the cost of the
    // checks.
    const puzzle::ParsedCurveRules rules = puzzle::CurveRules::ParseFile(rulesFile);
    if (!rules.rules) {
        err << rules.error.Describe() << '\n';
        return 1;
    }
    const puzzle::LevelChecker checker(budget);
    std::vector<puzzle::CurvePoint> curve;
    int refused = 0;
    for (const std::string& file : files) {
        const puzzle::LevelCheckReport r = checker.CheckFile(file);
        if (!r.ok) {
            // A refused level is counted and left out of the curve, and the files after it are
            // still checked. With files a, b and c where b is refused, the rules see a followed by
            // c.
            ++refused;
            err << r.problem << '\n';
            continue;
        }
        puzzle::CurvePoint& point = curve.emplace_back();
        point.fileName = file;
        point.chapter = r.level.chapter;
        point.measures = puzzle::LevelDifficulty::Measure(r.level, r.solution);
        out << base::TerminalSafe(file) << ": \"" << base::TerminalSafe(r.level.name) << "\" in '"
            << base::TerminalSafe(r.level.chapter) << "' " << r.level.size << "x" << r.level.size << ", "
            << r.level.chunks.size() << " chunks: " << point.measures.Describe() << '\n';
    }
    // The points stand in the order the files were named on the command line, not sorted by name
    // or chapter.
    const std::vector<std::string> breaks = rules.rules->Breaks(curve);
    for (const std::string& b : breaks) err << "curve: " << b << '\n';
    out << files.size() << " level" << (files.size() == 1 ? "" : "s") << " checked, " << refused << " refused, "
        << breaks.size() << " break" << (breaks.size() == 1 ? "" : "s") << " of the curve rules in "
        << base::TerminalSafe(rulesFile) << '\n';
    // Either kind of trouble fails the run: one refused level with no breaks exits 1, and so does
    // a full set of good levels with one break.
    return refused == 0 && breaks.empty() ? 0 : 1;
}

}  // namespace

int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    int budget = PathSearchRequest::kDefaultBranchBudget;
    bool budgetGiven = false, curve = false;
    std::string rulesFile;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--curve") {
            curve = true;
            continue;
        }
        if (args[i] == "--rules") {
            if (i + 1 >= args.size()) {
                err << "check: --rules needs a file\n";
                return 2;
            }
            // Steps over the file name so that the loop does not take it for a level. Naming rules
            // also turns the curve check on, so --curve may be left out.
            rulesFile = args[++i];
            curve = true;
            continue;
        }
        // Lets --budget through to its own handling below; what is neither an option nor an
        // option's value is a level file.
        if (args[i].starts_with("--") && args[i] != "--budget") {
            err << "check: unknown option '" << base::TerminalSafe(args[i]) << "'\n";
            return 2;
        }
        if (args[i] != "--budget") {
            files.push_back(args[i]);
            continue;
        }
        if (std::exchange(budgetGiven, true)) err << "check: warning: --budget is given more than once; the last one counts\n";
        // A --budget at the end of the line gets an empty value, which the test below refuses with
        // the same message as a bad number.
        const std::string value = i + 1 < args.size() ? args[++i] : "";
        const char* end = value.data() + value.size();
        auto [ptr, ec] = std::from_chars(value.data(), end, budget);
        // Text such as "500k" leaves ptr short of end, and a number too large for an int sets ec,
        // so both are refused rather than cut down to fit.
        if (value.empty() || ec != std::errc() || ptr != end || budget < 1 ||
            budget > PathSearchRequest::kLargestBranchBudget) {
            err << "check: --budget needs a whole number from 1 to " << PathSearchRequest::kLargestBranchBudget
                << ", got '" << base::TerminalSafe(value) << "'\n";
            return 2;
        }
    }
    if (files.empty()) {
        err << "usage: bear-rescue-levels check [--budget N] [--curve [--rules FILE]] FILE...\n";
        return 2;
    }
    // Without --curve the checker's own report and status are the result. With it, and no --rules,
    // the first file's folder decides where the rules are sought: for "levels/a.level" that is
    // "levels", and for a bare "a.level" the current folder.
    if (!curve) return puzzle::LevelChecker(budget).CheckFiles(files, out, err);
    // The rules live beside the levels they shape.
    if (rulesFile.empty())
        rulesFile = (std::filesystem::path(files.front()).parent_path() / puzzle::CurveRules::kFileName).string();
    return CheckCurve(files, rulesFile, budget, out, err);
}
