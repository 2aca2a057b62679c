#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {
namespace fs = std::filesystem;

// The layer each top folder of src/ belongs to.
const std::map<std::string, std::string> kLayerOfFolder = {
    {"engine", "engine"},    {"vendor", "vendor"}, {"core", "core"},   {"services", "services"},
    {"template", "template"}, {"sdk", "sdk"},       {"board", "game"},  {"input", "game"},
    {"rescue", "game"},       {"flow", "game"},     {"content", "content"}, {"render", "render"},
};

// Who may include whom: arrows point one way, towards the engine.
const std::map<std::string, std::set<std::string>> kMayInclude = {
    {"engine", {"engine"}},
    {"vendor", {"vendor", "engine"}},
    {"core", {"core", "engine"}},
    {"services", {"services", "core", "engine"}},
    {"template", {"template", "core", "engine"}},
    {"sdk", {"sdk", "vendor", "core", "engine"}},
    {"game", {"game", "template", "services", "sdk", "core", "engine"}},
    {"content", {"content", "game", "template", "services", "sdk", "core", "vendor", "engine"}},
    {"render", {"render", "engine"}},
};

// Only the desktop front end talks to the window system and OpenGL.
const std::set<std::string> kMayIncludePlatform = {"render"};

// "src/flow/level_manager.cpp:4: the game layer includes content/level_library.h"
std::vector<std::string> LayerViolations(const fs::path& src) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
        const std::string folder = fs::relative(path, src).begin()->string();
        const auto layer = kLayerOfFolder.find(folder);
        const std::string where = fs::relative(path, src.parent_path()).string();
        if (layer == kLayerOfFolder.end()) {
            found.push_back(where + ": folder '" + folder + "' belongs to no layer");
            continue;
        }
        std::ifstream in(path);
        std::string line;
        for (int lineNo = 1; std::getline(in, line); ++lineNo) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[2];
            const std::string top = target.substr(0, target.find('/'));
            const std::string at = where + ":" + std::to_string(lineNo) + ": the " + layer->second + " layer includes " + target;
            if (m[1] == "<") {
                const bool platform = top == "SDL2" || top == "GL" || target.starts_with("SDL");
                if (platform && !kMayIncludePlatform.count(layer->second)) found.push_back(at);
                continue;
            }
            if (target.find('/') == std::string::npos) continue;  // a neighbour in the same folder
            const auto included = kLayerOfFolder.find(top);
            if (included == kLayerOfFolder.end()) continue;  // not a path from src/
            if (!kMayInclude.at(layer->second).count(included->second)) found.push_back(at);
        }
    }
    return found;
}

fs::path SourceFolder() {
    const char* root = std::getenv("BEAR_SOURCE_DIR");
    return fs::path(root ? root : ".") / "src";
}

TEST(LayerIncludesTest, NoLayerIncludesOneItMustNot) {
    const fs::path src = SourceFolder();
    ASSERT_TRUE(fs::is_directory(src / "engine")) << src;
    std::string report;
    for (const std::string& v : LayerViolations(src)) report += v + "\n";
    EXPECT_EQ(report, "");
}

// A small tree with one include of each forbidden kind shows that the check sees them.
TEST(LayerIncludesTest, ForbiddenIncludesInATreeAreNamed) {
    const fs::path root = fs::temp_directory_path() / ("layer_includes_" + std::to_string(::getpid()));
    const fs::path src = root / "src";
    const std::map<std::string, std::string> files = {
        {"engine/core/clock.h", "#include \"engine/core/time.h\"\n#include \"flow/game_state.h\"\n"},
        {"flow/state.cpp", "#include \"flow/state.h\"\n#include \"content/level_library.h\"\n#include <SDL2/SDL.h>\n"},
        {"board/grid.cpp", "#include \"grid.h\"\n#include <vector>\n  #  include \"render/window.h\"\n"},
        {"content/recipe.cpp", "#include \"flow/state.h\"\n#include \"engine/core/time.h\"\n#include \"render/gl.h\"\n"},
        {"render/window.cpp", "#include <SDL2/SDL.h>\n#include \"engine/core/time.h\"\n"},
        {"extra/tool.cpp", "int x;\n"},
    };
    for (const auto& [name, text] : files) {
        fs::create_directories((src / name).parent_path());
        std::ofstream(src / name) << text;
    }
    std::vector<std::string> found = LayerViolations(src);
    fs::remove_all(root);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{
                         "src/board/grid.cpp:3: the game layer includes render/window.h",
                         "src/content/recipe.cpp:3: the content layer includes render/gl.h",
                         "src/engine/core/clock.h:2: the engine layer includes flow/game_state.h",
                         "src/extra/tool.cpp: folder 'extra' belongs to no layer",
                         "src/flow/state.cpp:2: the game layer includes content/level_library.h",
                         "src/flow/state.cpp:3: the game layer includes SDL2/SDL.h",
                     }));
}

}  // namespace
