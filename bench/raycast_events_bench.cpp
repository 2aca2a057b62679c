// 1,000 camera raycast components casting every tick through the touch point into the game
// scene, against the same frame without them and against 1,000 bare raycasts along the same
// ray in the same scene: what the components and the batched update add on top of the physics. Prints the ratios
// after the usual table.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "content/game_build_list.h"
#include "content/game_scene_recipe.h"
#include "content/level_library.h"
#include "content/startup_layers.h"
#include "core/batched_update/batched_update.h"
#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/core/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics.h"
#include "input/raycast_events/raycast_event_from_camera.h"
#include "services/touch/global_touch_controller.h"
#include "support/ratio_reporter.h"

namespace {

class CountingRaycaster : public Orvane::Toolset::RaycastEvent::RaycastEventFromCamera {
public:
    long long hits = 0;

protected:
    void OnRaycastHit(engine::RaycastHit) override { ++hits; }
    void OnRaycastingStart() override {}
    void OnRaycastingEnd() override {}
};

// The game scene of the first shipped level, a finger held on the board's centre, and
// `count` raycasters, casting unless told otherwise.
struct GameScene {
    explicit GameScene(int count, bool casting = true) {
        engine::EngineConfig config;
        config.stderrLevel = engine::LogType::Error;
        engine = std::make_unique<engine::Engine>(std::move(config));
        engine->scenes().SetBuildList(content::GameBuildList::Make(content::GameSceneRecipe::LevelsToPlay(
            content::LevelLibrary::LoadFolder(content::LevelLibrary::DefaultFolder()).levels)));
        content::StartupLayers::Register(engine->startupHooks());
        engine->Boot();
        engine->RunFrames(5);
        engine::SceneObject::Create("GlobalTouchController")
            ->AddComponent<com::velmor::gameplay::service::GlobalTouchController>();
        for (int i = 0; i < count; ++i) {
            auto* r = engine::SceneObject::Create("Raycaster")->AddComponent<CountingRaycaster>();
            r->_maxDistanceForRay = com::velmor::core::FloatReference(engine::Physics::Infinity);
            if (casting) r->StartRayCasting();
            raycasters.push_back(r);
        }
        centre = {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
        finger = std::make_unique<engine::ScriptedInput>(engine::ScriptedInput::Pointer::Touch);
        finger->Press(centre);
        engine->RunFrames(2);
    }
    long long Hits() const {
        long long n = 0;
        for (const CountingRaycaster* r : raycasters) n += r->hits;
        return n;
    }
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::ScriptedInput> finger;
    std::vector<CountingRaycaster*> raycasters;
    engine::Vector2 centre;
};

void FrameWithRaycasters(benchmark::State& state) {
    GameScene scene(static_cast<int>(state.range(0)));
    const long long before = scene.Hits();
    for (auto _ : state) scene.engine->RunFrame();
    state.counters["hits per tick"] =
        static_cast<double>(scene.Hits() - before) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void FrameAlone(benchmark::State& state) {
    GameScene scene(0);
    for (auto _ : state) scene.engine->RunFrame();
}

// The same ray cast by hand, as often as the components cast it, in the same scene (the idle
// raycaster objects included, since a raycast looks through every object) without the frame.
void BareRaycasts(benchmark::State& state) {
    GameScene scene(static_cast<int>(state.range(0)), false);
    const engine::Ray ray = engine::Camera::main()->ScreenPointToRay({scene.centre.x, scene.centre.y, 0.f});
    engine::RaycastHit hit;
    for (auto _ : state)
        for (int i = 0; i < state.range(0); ++i) benchmark::DoNotOptimize(engine::Physics::Raycast(ray, hit));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(FrameWithRaycasters)->Arg(1000);
BENCHMARK(BareRaycasts)->Arg(1000);
BENCHMARK(FrameAlone)->Arg(1000);

}  // namespace

int main(int argc, char** argv) {
    return testing_support::RunBenchmarksPrintingRatios(argc, argv, {
        {"FrameWithRaycasters", "BareRaycasts", "frame with raycasters / bare raycasts"},
        {"FrameWithRaycasters", "FrameAlone", "frame with raycasters / frame alone"},
    });
}
