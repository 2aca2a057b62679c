#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layer_testing {

// Who may include whom, read from the list of layers in CMake: a layer includes itself and
// the layers it depends on; only a layer that links SDL2 or OpenGL includes their headers.
struct Layers {
    std::map<std::string, std::string> layerOfFolder;  // "board" -> "game"
    std::map<std::string, std::set<std::string>> mayInclude;
    std::set<std::string> mayIncludePlatform;
    std::map<std::string, std::vector<std::string>> dependsOn;  // every dependency, layer or not
};

std::vector<std::string> Split(const std::string& text, char separator);

// "name@src/dir,...@dep,...|..." as the build writes it.
Layers ReadLayers(const std::string& map);

}  // namespace layer_testing
