// The frame loop's cost per ticking component, against a plain loop of virtual calls over the
// same components. Prints the ratio per component count after the usual table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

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

// Keeps the time per iteration of each run, to print the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            perIteration[r.run_name.function_name][r.run_name.args] = r.GetAdjustedRealTime();
        }
    }
    void PrintRatios() const {
        auto loop = perIteration.find("FrameLoop");
        auto plain = perIteration.find("PlainVirtualLoop");
        if (loop == perIteration.end() || plain == perIteration.end()) return;
        for (const auto& [args, time] : loop->second) {
            auto base = plain->second.find(args);
            if (base == plain->second.end() || base->second <= 0) continue;
            std::printf("frame loop / plain virtual calls, %s components: %.2f\n", args.c_str(),
                        time / base->second);
        }
    }
    std::map<std::string, std::map<std::string, double>> perIteration;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
