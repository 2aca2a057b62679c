#include <charconv>
#include <utility>

#include "base/terminal_text.h"
#include "commands.h"
#include "puzzle/level_checker.h"
#include "puzzle/path_search.h"

int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    int budget = PathSearchRequest::kDefaultBranchBudget;
    bool budgetGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].starts_with("--") && args[i] != "--budget") {
            err << "check: unknown option '" << base::TerminalSafe(args[i]) << "'\n";
            return 2;
        }
        if (args[i] != "--budget") {
            files.push_back(args[i]);
            continue;
        }
        if (std::exchange(budgetGiven, true)) err << "check: warning: --budget is given more than once; the last one counts\n";
        const std::string value = i + 1 < args.size() ? args[++i] : "";
        const char* end = value.data() + value.size();
        auto [ptr, ec] = std::from_chars(value.data(), end, budget);
        if (value.empty() || ec != std::errc() || ptr != end || budget < 1 ||
            budget > PathSearchRequest::kLargestBranchBudget) {
            err << "check: --budget needs a whole number from 1 to " << PathSearchRequest::kLargestBranchBudget
                << ", got '" << base::TerminalSafe(value) << "'\n";
            return 2;
        }
    }
    if (files.empty()) {
        err << "usage: bear-rescue-levels check [--budget N] FILE...\n";
        return 2;
    }
    return puzzle::LevelChecker(budget).CheckFiles(files, out, err);
}
