/*
 * Checks that source files include only what their layer may. ReadLayers turns the build's
 * one-line list of layers into lookup tables, and LayerViolations walks a source tree, finds each
 * file's layer by its top folder and reports the includes the tables don't allow. Two tests apply
 * the real list to the real sources, found through BEAR_SOURCE_DIR or else the working directory;
 * the last one builds a small tree with known violations, so that an empty report can be told from
 * a check that sees nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// Who may include whom, read from the list of layers in CMake: a layer includes itself and
// the layers it depends on; only a layer that links SDL2 or OpenGL includes their headers.
struct Layers {
    std::map<std::string, std::string> layerOfFolder;  // "board" -> "game"
    // Holds the layer itself and the dependencies its entry names, not what those depend on in
    // turn: a layer reached only through another must be listed to be included.
    std::map<std::string, std::set<std::string>> mayInclude;
    std::set<std::string> mayIncludePlatform;
};

// Empty parts are dropped, so the '|' that ends the list adds no blank entry: "a|b|" gives "a" and
// "b".
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// "name@src/dir,...@dep,...|..." as the build writes it.
Layers ReadLayers(const std::string& map) {
    Layers layers;
    std::vector<std::vector<std::string>> entries;
    for (const std::string& entry : Split(map, '|')) {
        std::vector<std::string> fields = Split(entry, '@');
        // An entry without dependencies splits into two parts, so it is padded to three and
        // fields[2] can be read as an empty list.
        fields.resize(3);
        layers.mayInclude[fields[0]] = {fields[0]};
        // Keeps what follows the first slash, so "src/board" is filed as "board". Without a slash,
        // find gives npos, npos + 1 wraps to 0 and the whole name is kept.
        for (const std::string& dir : Split(fields[1], ','))
            layers.layerOfFolder[dir.substr(dir.find('/') + 1)] = fields[0];
        entries.push_back(std::move(fields));
    }
    // A second pass, since an entry may name a layer that comes later in the list. Once all the
    // names are known, a dependency that is no layer, such as SQLite::SQLite3, can be told apart
    // and is left out of mayInclude.
    for (const auto& fields : entries)
        for (const std::string& dep : Split(fields[2], ',')) {
            if (layers.mayInclude.count(dep)) layers.mayInclude[fields[0]].insert(dep);
            if (dep.find("SDL2") != std::string::npos || dep.find("OpenGL") != std::string::npos)
                layers.mayIncludePlatform.insert(fields[0]);
        }
    return layers;
}

// "src/flow/level_manager.cpp:4: the game layer includes content/level_library.h". Folders of
// no layer are the layout check's to refuse; their files are passed over here.
std::vector<std::string> LayerViolations(const fs::path& src, const Layers& layers) {
    // Group 1 is the opening mark, which tells a system include from a quoted one, and group 2 is
    // the path. Spaces are allowed before and after the '#', so "  #  include" is caught as well.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
        // The first part of the path below src is the folder that decides the layer:
        // engine/core/clock.h belongs to whichever layer has "engine".
        const auto layer = layers.layerOfFolder.find(fs::relative(path, src).begin()->string());
        if (layer == layers.layerOfFolder.end()) continue;
        const std::string where = fs::relative(path, src.parent_path()).string();
        std::ifstream in(path);
        std::string line;
        for (int lineNo = 1; std::getline(in, line); ++lineNo) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[2];
            const std::string top = target.substr(0, target.find('/'));
            const std::string at = where + ":" + std::to_string(lineNo) + ": the " + layer->second + " layer includes " + target;
            if (m[1] == "<") {
                // The prefix test also catches a header named without its folder, such as <SDL.h>.
                // Other system includes pass for every layer.
                const bool platform = top == "SDL2" || top == "GL" || target.starts_with("SDL");
                if (platform && !layers.mayIncludePlatform.count(layer->second)) found.push_back(at);
                continue;
            }
            if (target.find('/') == std::string::npos) continue;  // a neighbour in the same folder
            const auto included = layers.layerOfFolder.find(top);
            if (included == layers.layerOfFolder.end()) continue;  // not a path from src/
            // The lookup with at() cannot throw: ReadLayers gives a mayInclude entry to each layer
            // it files a folder under.
            if (!layers.mayInclude.at(layer->second).count(included->second)) found.push_back(at);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

TEST(LayerIncludesTest, NoLayerIncludesOneItMustNot) {
    const char* root = std::getenv("BEAR_SOURCE_DIR");
    const fs::path src = fs::path(root ? root : ".") / "src";
    // Stops here when the root is wrong, before the walk is tried on a folder that isn't there.
    ASSERT_TRUE(fs::is_directory(src / "engine")) << src;
    const Layers layers = ReadLayers(BEAR_LAYER_MAP);
    // Two known folders show that the list was read properly; with empty tables each file would be
    // passed over and the report would be empty too.
    ASSERT_EQ(layers.layerOfFolder.at("engine"), "engine");
    ASSERT_EQ(layers.layerOfFolder.at("board"), "game");
    std::string report;
    for (const std::string& v : LayerViolations(src, layers)) report += v + "\n";
    EXPECT_EQ(report, "");
}

// The puzzle model builds, and is tested, on the standard library and its small base alone: the
// level tool and the fuzz targets take it without the engine.
TEST(LayerIncludesTest, ThePuzzleModelAndItsTestsStandOnTheirBaseAlone) {
    const char* root = std::getenv("BEAR_SOURCE_DIR");
    const fs::path source = fs::path(root ? root : ".");
    const Layers layers = ReadLayers(BEAR_LAYER_MAP);
    ASSERT_EQ(layers.layerOfFolder.at("puzzle"), "puzzle");
    // Compared as whole sets, so a dependency added to either layer in the build fails here even
    // if no file includes it yet.
    EXPECT_EQ(layers.mayInclude.at("puzzle"), (std::set<std::string>{"puzzle", "base"}));
    EXPECT_EQ(layers.mayInclude.at("base"), (std::set<std::string>{"base"}));
    // Captures only the first folder of a quoted include. Includes without a folder don't match,
    // and those whose folder belongs to no layer are skipped below.
    static const std::regex include(R"(^\s*#\s*include\s*"([^/"]+)/)");
    std::string report;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source / "tests" / "puzzle")) {
        std::ifstream in(entry.path());
        std::string line;
        for (int lineNo = 1; std::getline(in, line); ++lineNo) {
            std::smatch m;
            if (!std::regex_search(line, m, include) || !layers.layerOfFolder.count(m[1])) continue;
            if (!layers.mayInclude.at("puzzle").count(layers.layerOfFolder.at(m[1])))
                report += entry.path().filename().string() + ":" + std::to_string(lineNo) + ": " + line + "\n";
        }
    }
    EXPECT_EQ(report, "");
}

// A small tree and layer list with one include of each forbidden kind shows that the check sees them.
TEST(LayerIncludesTest, ForbiddenIncludesInATreeAreNamed) {
    const Layers layers = ReadLayers(
        "engine@src/engine@SQLite::SQLite3|game@src/board,src/flow@engine|content@src/content@game,engine|"
        "render@src/render@engine,PkgConfig::SDL2,OpenGL::GL|");
    // The process id keeps test runs going on at the same time out of each other's tree.
    const fs::path root = fs::temp_directory_path() / ("layer_includes_" + std::to_string(::getpid()));
    const fs::path src = root / "src";
    // Permitted includes are mixed with the forbidden ones: a neighbour without a folder, a
    // layer's own folder, a listed dependency and the platform headers in render. The folder
    // "extra" belongs to no layer, so its include of render must not be reported.
    const std::map<std::string, std::string> files = {
        {"engine/core/clock.h", "#include \"engine/core/time.h\"\n#include \"flow/game_state.h\"\n"},
        {"flow/state.cpp", "#include \"flow/state.h\"\n#include \"content/level_library.h\"\n#include <SDL2/SDL.h>\n"},
        {"board/grid.cpp", "#include \"grid.h\"\n#include <vector>\n  #  include \"render/window.h\"\n"},
        {"content/recipe.cpp", "#include \"flow/state.h\"\n#include \"engine/core/time.h\"\n#include \"render/gl.h\"\n"},
        {"render/window.cpp", "#include <SDL2/SDL.h>\n#include <GL/gl.h>\n#include \"engine/core/time.h\"\n"},
        {"extra/tool.cpp", "#include \"render/window.h\"\n"},
    };
    for (const auto& [name, text] : files) {
        fs::create_directories((src / name).parent_path());
        std::ofstream(src / name) << text;
    }
    const std::vector<std::string> found = LayerViolations(src, layers);
    // The tree can go before the comparison, as the report holds its own strings.
    fs::remove_all(root);
    EXPECT_EQ(found, (std::vector<std::string>{
                         "src/board/grid.cpp:3: the game layer includes render/window.h",
                         "src/content/recipe.cpp:3: the content layer includes render/gl.h",
                         "src/engine/core/clock.h:2: the engine layer includes flow/game_state.h",
                         "src/flow/state.cpp:2: the game layer includes content/level_library.h",
                         "src/flow/state.cpp:3: the game layer includes SDL2/SDL.h",
                     }));
}

}  // namespace
