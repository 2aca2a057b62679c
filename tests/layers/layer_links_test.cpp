#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "layer_map.h"

namespace {

using layer_testing::Layers;
using layer_testing::ReadLayers;
using layer_testing::Split;

// What a program links, directly or through others, that is not a layer standing on the
// standard library alone: one whose every dependency is such a layer.
std::vector<std::string> LinksBeyondTheStandAloneLayers(const Layers& layers, const std::string& links) {
    std::set<std::string> standAlone;
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [layer, deps] : layers.dependsOn)
            if (!standAlone.count(layer) &&
                std::all_of(deps.begin(), deps.end(), [&](const std::string& dep) { return standAlone.count(dep) > 0; }))
                grew = standAlone.insert(layer).second;
    }
    std::vector<std::string> beyond;
    for (const std::string& link : Split(links, ','))
        if (!standAlone.count(link)) beyond.push_back(link);
    std::sort(beyond.begin(), beyond.end());
    return beyond;
}

// The level tool's checks, solves and levels made need no scene, so it builds without the
// engine and everything the engine brings; its scene commands run in a program of their own.
TEST(LayerLinksTest, TheLevelToolLinksThePuzzleModelAndNothingThatReachesTheEngine) {
#ifndef BEAR_LEVEL_TOOL_LINKS
    GTEST_SKIP() << "this configuration builds no level tool";
#else
    const Layers layers = ReadLayers(BEAR_LAYER_MAP);
    const std::vector<std::string> links = Split(BEAR_LEVEL_TOOL_LINKS, ',');
    EXPECT_NE(std::find(links.begin(), links.end(), "puzzle"), links.end()) << BEAR_LEVEL_TOOL_LINKS;
    EXPECT_EQ(LinksBeyondTheStandAloneLayers(layers, BEAR_LEVEL_TOOL_LINKS), std::vector<std::string>{})
        << "bear-rescue-levels links: " << BEAR_LEVEL_TOOL_LINKS;
#endif
}

// With a small list of layers: a link to a layer on the engine, to the engine or to one of its
// libraries is named, and the puzzle model on its base is not.
TEST(LayerLinksTest, LinksThatReachTheEngineAreNamed) {
    const Layers layers = ReadLayers(
        "base@src/base@|puzzle@src/puzzle@base|engine@src/engine@base,SQLite::SQLite3|game@src/board@puzzle,engine|");
    EXPECT_EQ(LinksBeyondTheStandAloneLayers(layers, "puzzle,base"), std::vector<std::string>{});
    EXPECT_EQ(LinksBeyondTheStandAloneLayers(layers, "puzzle,base,game,engine,SQLite::SQLite3,/usr/lib/libcurl.so"),
              (std::vector<std::string>{"/usr/lib/libcurl.so", "SQLite::SQLite3", "engine", "game"}));
}

}  // namespace
