// The cost of one tick of the batched update with 10,000 handlers at interval 10 against
// interval 1, and of the central delay stepping 10,000 delays against plain handlers.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/batched_update/batched_update.h"
#include "core/delay/central_delay.h"
#include "engine/core/engine.h"
#include "support/ratio_reporter.h"

using namespace com::velmor::core;

namespace {

class CountingHandler : public IBatchedUpdateHandler {
public:
    void OnBatchedUpdate() override { benchmark::DoNotOptimize(++calls); }
    long long calls = 0;
};

// A fresh engine with the services created the way start-up creates them.
struct Services {
    engine::Engine engine{engine::EngineConfig{}};
    Services() {
        CentralDelay::CreateSingletonReference();
        engine.RunFrame();  // gives the clock a frame's delta for the delays
    }
    BatchedUpdate& batched() { return *BatchedUpdate::Instance; }
};

void TickWithHandlersAt(benchmark::State& state, int interval) {
    Services services;
    std::vector<std::unique_ptr<CountingHandler>> handlers;
    for (int i = 0; i < state.range(0); ++i) {
        handlers.push_back(std::make_unique<CountingHandler>());
        services.batched().RegisterToBatchedUpdate(handlers.back().get(), interval);
    }
    for (auto _ : state) services.batched().OnTick();
    long long calls = 0;
    for (const auto& h : handlers) calls += h->calls;
    state.counters["calls/tick"] = static_cast<double>(calls) / static_cast<double>(state.iterations());
    handlers.clear();
}

void BatchedTickInterval1(benchmark::State& state) { TickWithHandlersAt(state, 1); }
void BatchedTickInterval10(benchmark::State& state) { TickWithHandlersAt(state, 10); }

void CentralDelayTick(benchmark::State& state) {
    Services services;
    int progressCalls = 0;
    for (int i = 0; i < state.range(0); ++i)
        CentralDelay::Instance->SetDelay(1e9f, false, [&](float) { ++progressCalls; }, nullptr);
    for (auto _ : state) services.batched().OnTick();
    state.counters["steps/tick"] = static_cast<double>(progressCalls) / static_cast<double>(state.iterations());
}

BENCHMARK(BatchedTickInterval1)->Arg(10000);
BENCHMARK(BatchedTickInterval10)->Arg(10000);
BENCHMARK(CentralDelayTick)->Arg(10000);

}  // namespace

int main(int argc, char** argv) {
    return testing_support::RunBenchmarksPrintingRatios(argc, argv, {
        {"BatchedTickInterval10", "BatchedTickInterval1", "batched tick, interval 10 / interval 1, handlers"},
        {"CentralDelayTick", "BatchedTickInterval1", "central delay tick / plain handlers at interval 1, delays"},
    });
}
