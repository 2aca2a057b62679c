#include <gtest/gtest.h>

#include "content/game_scene_recipe.h"
#include "puzzle/level_file_parser.h"
#include "puzzle/path_search.h"
#include "support/engine_fixture.h"

namespace content {
namespace {

using GameSceneSearchMemory = testing_support::EngineTest;

TEST_F(GameSceneSearchMemory, BuildingTheLevelsReadiesTheSearchForTheLargestWithoutHoldingTheBudget) {
    // 11 x 11, two words a visited set: a wall across with one gap, which a chunk closes.
    std::string water, ice;
    for (int line = 0; line < 11; ++line)
        for (int cell = 0; cell < 11; ++cell) {
            const char* sep = cell == 10 ? "\n" : " ";
            const bool gap = line == 5 && cell == 4;
            water += std::string(line == 10 && cell == 0 ? "S" : line == 0 && cell == 10 ? "D" : line == 5 && !gap ? "X" : ".") + sep;
            ice += std::string(gap ? "a" : ".") + sep;
        }
    const puzzle::LevelParseResult wide = puzzle::LevelFileParser::Parse("water:\n" + water + "ice:\n" + ice, "wide.level");
    ASSERT_TRUE(wide.ok()) << wide.error.Describe();
    const puzzle::LevelData small = *puzzle::LevelFileParser::Parse("water:\nS . .\n. X .\n. . D\nice:\n. a a\n. . .\nb . .\n",
                                                    "small.level")
                                 .level;
    LoadTestScene([&] { GameSceneRecipe::Build({small, *wide.level}); }, GameSceneRecipe::kSceneName);

    // What a search of the 121-socket level keeps between searches, made ready ahead; the
    // budget's worth comes only if a search needs it, and goes again.
    PathSearch ready, whole;
    ready.Reserve(121, PathSearch::kKeptBranches);
    whole.Reserve(121, PathSearchRequest::kDefaultBranchBudget);
    EXPECT_GE(PathSearch::ForThisThread().MemoryBytes(), ready.MemoryBytes());
    EXPECT_LT(PathSearch::ForThisThread().MemoryBytes(), whole.MemoryBytes() / 20);
}

}  // namespace
}  // namespace content
