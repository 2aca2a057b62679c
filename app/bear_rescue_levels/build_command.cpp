/*
 * Prints a new level file for a square grid. The two sizes are checked first, then the content's
 * own grid factory builds the grid in a scene, and the skeleton builder reads it back as level
 * data for the writer. Bad arguments exit 2, and a grid that cannot be made or read exits 1.
 */
#include <charconv>
#include <optional>

#include "base/terminal_text.h"
#include "commands.h"
#include "content/level_grid_factory.h"
#include "content/level_skeleton_builder.h"
#include "engine/core/engine.h"
#include "puzzle/level_file_parser.h"
#include "puzzle/level_file_writer.h"

namespace {

// The whole text must be the number: "7x" stops early with ptr short of end and gives nothing, as
// does an empty text. "-3" does read as -3, and the size range below turns it away.
std::optional<int> ReadCount(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

int RunBuildCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    using puzzle::LevelFileParser;
    if (args.size() != 2) {
        err << "usage: bear-rescue-levels build W H\n";
        return 2;
    }
    const auto width = ReadCount(args[0]), height = ReadCount(args[1]);
    if (!width || !height) {
        err << "build: W and H must be whole numbers, got '" << base::TerminalSafe(args[0]) << "' and '"
            << base::TerminalSafe(args[1]) << "'\n";
        return 2;
    }
    if (*width != *height) {
        err << "build: the grid must be square (W = H), got " << *width << " x " << *height << '\n';
        return 2;
    }
    // Width and height are known to be equal here, so testing the width covers both.
    if (*width < puzzle::LevelFileParser::kMinSize || *width > puzzle::LevelFileParser::kMaxSize) {
        err << "build: sizes run from " << puzzle::LevelFileParser::kMinSize << " to " << puzzle::LevelFileParser::kMaxSize << ", got "
            << *width << '\n';
        return 2;
    }
    // Declared ahead of the grid and alive until return, so the grid is read while its engine
    // still exists.
    engine::Engine engine;
    GridsOfTileMaker* grid = nullptr;
    engine.scenes().LoadSceneNow("LevelTool", [&] {
        engine::SceneObject* root = engine::SceneObject::Create("Level");
        grid = content::LevelGridFactory::Build(*root, *width);
    });
    std::string error;
    // A null grid leaves error empty, which is why the message below picks its own words for that
    // case.
    const auto level = grid ? content::LevelSkeletonBuilder::FromGrid(*grid, error) : std::nullopt;
    if (!level) {
        err << "build: " << (grid ? error : "the grid maker could not be made") << '\n';
        return 1;
    }
    out << "# A new level. Water: . open, X blocked, S start, D destination.\n"
           "# Ice: . none, a to z one letter per chunk (1x1, 2x1, 1x2, 3x1 or 1x3 cells).\n"
        << content::LevelSkeletonBuilder::IndexComment(*level) << puzzle::LevelFileWriter::Write(*level);
    return 0;
}
