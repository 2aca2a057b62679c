// The frame loop's cost per ticking component, against a plain loop of virtual calls over the
// same components; and a frame of the game's mix, where most components are inactive or have
// never started, against a frame of only its running components. Prints the ratios after the
// usual table.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "support/ratio_reporter.h"

namespace {

class Counter : public engine::Component {
public:
    void OnTick() override { benchmark::DoNotOptimize(++ticks); }
    long long ticks = 0;
};

// A component with no per-frame hook, as most of the game's are.
class Quiet : public engine::Component {};

// An engine with `count` objects of one ticking component each, already started. With
// `inactiveEach` > 0, each ticking object comes with that many objects that are not running:
// level objects switched off after their start, and objects that never were on.
struct World {
    explicit World(int count, int inactiveEach = 0) {
        engine::EngineConfig config;
        config.stderrLevel = engine::LogType::Error;
        engine = std::make_unique<engine::Engine>(std::move(config));
        std::vector<engine::SceneObject*> switchedOff;
        engine->scenes().LoadSceneNow("Bench", [&] {
            for (int i = 0; i < count; ++i) {
                engine::SceneObject* running = engine::SceneObject::Create("c");
                counters.push_back(running->AddComponent<Counter>());
                running->AddComponent<Quiet>();
                for (int k = 0; k < inactiveEach; ++k) {
                    engine::SceneObject* idle = engine::SceneObject::Create("idle");
                    idle->AddComponent<Counter>();
                    idle->AddComponent<Quiet>();
                    if (k % 3 == 0) idle->SetActive(false);  // never starts
                    else switchedOff.push_back(idle);
                }
            }
        });
        engine->RunFrame();
        for (engine::SceneObject* o : switchedOff) o->SetActive(false);
        engine->RunFrame();
    }
    std::unique_ptr<engine::Engine> engine;
    std::vector<engine::Component*> counters;
};

void FrameLoop(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    for (auto _ : state) world.engine->RunFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void PlainVirtualLoop(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (engine::Component* c : world.counters) c->OnTick();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The game's scene: about 150 running objects among some 3,000 components.
void GameMixFrameLoop(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)), 9);
    for (auto _ : state) world.engine->RunFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(FrameLoop)->Arg(100)->Arg(150)->Arg(1000)->Arg(10000);
BENCHMARK(GameMixFrameLoop)->Arg(150);
BENCHMARK(PlainVirtualLoop)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

int main(int argc, char** argv) {
    return testing_support::RunBenchmarksPrintingRatios(argc, argv, {
        {"FrameLoop", "PlainVirtualLoop", "frame loop / plain virtual calls, components"},
        {"GameMixFrameLoop", "FrameLoop", "game mix / its running objects alone, running objects"},
    });
}
