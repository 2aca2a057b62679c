// The frame loop's cost per ticking component, against a plain loop of virtual calls over the
// same components. Prints the ratio per component count after the usual table.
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

// An engine with `count` objects of one ticking component each, already started.
struct World {
    explicit World(int count) {
        engine::EngineConfig config;
        config.stderrLevel = engine::LogType::Error;
        engine = std::make_unique<engine::Engine>(std::move(config));
        engine->scenes().LoadSceneNow("Bench", [&] {
            for (int i = 0; i < count; ++i)
                counters.push_back(engine::SceneObject::Create("c")->AddComponent<Counter>());
        });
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

BENCHMARK(FrameLoop)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(PlainVirtualLoop)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    testing_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios("FrameLoop", "PlainVirtualLoop", "frame loop / plain virtual calls, components");
    benchmark::Shutdown();
    return 0;
}
