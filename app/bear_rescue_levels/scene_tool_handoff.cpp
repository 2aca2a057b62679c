/*
 * Finds the scene tool beside the running program and becomes it.
 */
#include "scene_tool_handoff.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/terminal_text.h"

int HandToSceneTool(int argc, char** argv, std::ostream& err) {
    // The program's own file, not argv[0] or PATH: what runs is the tool built beside this one.
    std::error_code error;
    // The call that does not throw: on failure self is empty, the start is skipped and why keeps
    // this error.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string sibling = (self.parent_path() / BEAR_SCENE_TOOL).string();
    std::string why = error.message();
    if (!error) {
        // The tool's own path stands first, so "build 7 7" arrives with its arguments in their
        // usual places.
        std::vector<char*> args{const_cast<char*>(sibling.c_str())};
        args.insert(args.end(), argv + 1, argv + argc);
        args.push_back(nullptr);
        ::execv(sibling.c_str(), args.data());
        // Reached only when execv fails, as success does not return.
        why = std::strerror(errno);
    }
    err << "bear-rescue-levels: " << base::TerminalSafe(argv[1]) << " runs in " << BEAR_SCENE_TOOL
        << ", which could not be started from " << base::TerminalSafe(sibling) << ": " << why << '\n';
    return 1;
}
