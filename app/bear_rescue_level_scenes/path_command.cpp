/*
 * Hands the path command on to the game's path search unchanged.
 */
#include "board/path_search_command.h"
#include "scene_commands.h"

int RunPathCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return PathSearchCommand::Run(args, out, err);
}
