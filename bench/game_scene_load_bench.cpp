// The game scene of every shipped level loaded again and again, as NEXT LEVEL does: what one
// load costs (the old scene's unload, the build, the first frame's hooks up to menu idle), and
// how many scene objects the loaded scene holds. The levels are read and checked once, before.
#include <benchmark/benchmark.h>

#include <functional>

#include "content/game_scene_recipe.h"
#include "content/level_library.h"
#include "engine/core/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace {

long long ObjectsUnder(const engine::SceneObject& object) {
    long long count = 1;
    for (const auto& child : object.children()) count += ObjectsUnder(*child);
    return count;
}

void GameSceneLoad(benchmark::State& state) {
    engine::EngineConfig config;
    config.stderrLevel = engine::LogType::Error;
    engine::Engine engine(std::move(config));
    const std::vector<puzzle::LevelData> levels =
        content::LevelLibrary::LoadFolder(content::LevelLibrary::DefaultFolder()).levels;
    if (levels.empty()) {
        state.SkipWithError("no shipped levels found");
        return;
    }
    const auto load = [&] {
        engine::Scene* scene =
            engine.scenes().LoadSceneNow(content::GameSceneRecipe::kSceneName, [&] { content::GameSceneRecipe::Build(levels); });
        engine.RunFrames(2);
        return scene;
    };
    load();
    engine::Scene* scene = nullptr;
    for (auto _ : state) scene = load();
    long long objects = 0;
    if (scene)
        for (const auto& root : scene->rootObjects()) objects += ObjectsUnder(*root);
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["scene_objects"] = static_cast<double>(objects);
}

BENCHMARK(GameSceneLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
