/*
 * Sorts the arguments into file names and an optional branch budget, in any order, and hands them
 * to LevelChecker, whose result is the exit status. Bad options and an empty file list return 2
 * before a file is checked.
 */
#include <charconv>
#include <utility>

#include "board/path_search.h"
#include "commands.h"
#include "content/level_checker.h"
#include "engine/log/terminal_text.h"

int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    int budget = PathSearchRequest::kDefaultBranchBudget;
    bool budgetGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].starts_with("--") && args[i] != "--budget") {
            err << "check: unknown option '" << engine::TerminalSafe(args[i]) << "'\n";
            return 2;
        }
        if (args[i] != "--budget") {
            files.push_back(args[i]);
            continue;
        }
        // exchange returns the old flag, so the warning starts with the second --budget.
        if (std::exchange(budgetGiven, true)) err << "check: warning: --budget is given more than once; the last one counts\n";
        // A --budget at the end of the line gives an empty value, which is refused below.
        const std::string value = i + 1 < args.size() ? args[++i] : "";
        const char* end = value.data() + value.size();
        auto [ptr, ec] = std::from_chars(value.data(), end, budget);
        // The ptr test refuses "10k", of which from_chars would read only the 10.
        if (value.empty() || ec != std::errc() || ptr != end || budget < 1 ||
            budget > PathSearchRequest::kLargestBranchBudget) {
            err << "check: --budget needs a whole number from 1 to " << PathSearchRequest::kLargestBranchBudget
                << ", got '" << engine::TerminalSafe(value) << "'\n";
            return 2;
        }
    }
    if (files.empty()) {
        err << "usage: bear-rescue-levels check [--budget N] FILE...\n";
        return 2;
    }
    return content::LevelChecker(budget).CheckFiles(files, out, err);
}
