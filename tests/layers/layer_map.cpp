/*
 * Turns the build's one-line list of layers into lookup tables for the layer tests. Split cuts the
 * text at each level, and ReadLayers goes over the entries twice, first to learn the layer names
 * and then to sort dependencies into layers and platform libraries.
 */
#include "layer_map.h"

#include <sstream>
#include <utility>

namespace layer_testing {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

Layers ReadLayers(const std::string& map) {
    Layers layers;
    std::vector<std::vector<std::string>> entries;
    for (const std::string& entry : Split(map, '|')) {
        std::vector<std::string> fields = Split(entry, '@');
        // Restores fields that Split dropped as empty at the end of an entry.
        fields.resize(3);
        layers.mayInclude[fields[0]] = {fields[0]};
        // A layer without dependencies still gets an entry, with an empty list.
        layers.dependsOn[fields[0]] = Split(fields[2], ',');
        for (const std::string& dir : Split(fields[1], ','))
            layers.layerOfFolder[dir.substr(dir.find('/') + 1)] = fields[0];
        entries.push_back(std::move(fields));
    }
    for (const auto& fields : entries)
        for (const std::string& dep : Split(fields[2], ',')) {
            if (layers.mayInclude.count(dep)) layers.mayInclude[fields[0]].insert(dep);
            if (dep.find("SDL2") != std::string::npos || dep.find("OpenGL") != std::string::npos)
                layers.mayIncludePlatform.insert(fields[0]);
        }
    return layers;
}

}  // namespace layer_testing
