// Frame time of the desktop game on Mesa's software renderer at 540 x 960 with the rescue run
// on screen: the median of 600 frames (engine frame, drawing, and the GPU finishing it).
// Needs a display (run it under `xvfb-run -a -s "-screen 0 1280x1024x24"`); without one it
// says so and skips.
#include <benchmark/benchmark.h>

#ifdef BEAR_HAS_RENDER

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/desktop_front_end.h"
#include "render/desktop_window.h"
#include "render/gl_api.h"
#include "render/rescue_run_stage.h"  // tests/render, on the bench include path

namespace {

constexpr int kFrames = 600;

void BM_RescueRunFrame(benchmark::State& state) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    if (!render::DesktopWindow::DisplayReachable()) {
        state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1280x1024x24\"");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        engine::EngineConfig config;
        config.stderrLevel = engine::LogType::Error;
        engine::Engine engine(std::move(config));
        render::DesktopFrontEnd frontEnd;
        std::string error;
        if (!frontEnd.Open("Bear Rescue bench", 540, 960, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::vector<content::LevelData> levels = render_testing::PlayedLevels();
        if (!render_testing::MoveChunksToTheSolution(levels.front())) {
            state.SkipWithError("the first level has no solution");
            return;
        }
        render_testing::InstallGameScene(engine, std::move(levels));
        auto frame = [&] {
            frontEnd.PumpEvents();
            engine.RunFrame();
            frontEnd.Render();
            frontEnd.Present();
            glFinish();
        };
        if (!render_testing::StartRescueRun([&](int n) { for (int i = 0; i < n; ++i) frame(); })) {
            state.SkipWithError("the game scene has no start button");
            return;
        }
        state.ResumeTiming();

        std::vector<double> ms;
        ms.reserve(kFrames);
        for (int i = 0; i < kFrames; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            frame();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        std::sort(ms.begin(), ms.end());
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p95_ms"] = ms[ms.size() * 95 / 100];
        state.counters["max_ms"] = ms.back();
        state.counters["holds_60fps"] = ms[ms.size() / 2] <= 1000.0 / 60.0 ? 1 : 0;
    }
}
BENCHMARK(BM_RescueRunFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

#else

namespace {
void BM_RescueRunFrame(benchmark::State& state) {
    state.SkipWithError("built without the desktop front end: link frame_rate_bench with the render layer");
    for (auto _ : state) {
    }
}
BENCHMARK(BM_RescueRunFrame);
}  // namespace

#endif

BENCHMARK_MAIN();
