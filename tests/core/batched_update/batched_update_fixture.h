#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "core/batched_update/batched_update.h"
#include "core/batched_update/i_batched_update_handler.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

namespace core_testing {

// Notes the frames it is called on, counted from the fixture's start.
class Probe : public com::velmor::core::IBatchedUpdateHandler {
public:
    explicit Probe(const long long* startFrame) : start_(startFrame) {}
    void OnBatchedUpdate() override {
        ticks.push_back(engine::Time::frameCount() - *start_);
        if (onCall) onCall();
    }
    std::vector<long long> ticks;
    std::function<void()> onCall;

private:
    const long long* start_;
};

// An engine with the batched update created the way the game creates it, and a scene to unload.
class BatchedUpdateTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        LoadTestScene([] {}, "Play");
        com::velmor::core::BatchedUpdate::CreateSingletonReference();
        service = com::velmor::core::BatchedUpdate::Instance.get();
        ASSERT_NE(service, nullptr);
        startFrame = engine::Time::frameCount();
    }

    Probe& NewProbe() { return *probes.emplace_back(std::make_unique<Probe>(&startFrame)); }
    // Frames 1 ... n from now are ticks 1 ... n of the probes.
    void Tick(int n = 1) { RunFrames(n); }
    void UnloadScene() { LoadTestScene([] {}, "Next"); }

    com::velmor::core::BatchedUpdate* service = nullptr;
    long long startFrame = 0;
    std::vector<std::unique_ptr<Probe>> probes;
};

}  // namespace core_testing
