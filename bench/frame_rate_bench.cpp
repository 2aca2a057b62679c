// Frame time of the desktop game on Mesa's software renderer at 540 x 960 with the rescue run
// on screen: the median and the 95th percentile of 600 frames (engine frame, drawing, showing
// it, and the GPU finishing it), with the renderer on two threads as on a two-core machine
// (LP_NUM_THREADS=2 unless set). Side by side in one run: the current look drawn straight into
// the window, the same through an offscreen target, with multisampling or no anti-aliasing in
// place of the edge-smoothing pass, and the plain look of before (no bevels, swell, shadows or
// anti-aliasing) both ways, so each cost is a ratio.
// Needs a display (run it under `xvfb-run -a -s "-screen 0 1280x1024x24"`); without one it
// says so and skips.
#include <benchmark/benchmark.h>

#ifdef BEAR_HAS_RENDER

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/desktop_front_end.h"
#include "render/desktop_window.h"
#include "render/gl_api.h"
#include "render/rescue_run_stage.h"  // tests/render, on the bench include path

namespace {

constexpr int kFrames = 600;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

struct Row {
    std::string name;
    double median = 0, p95 = 0;
};
std::vector<Row>& Rows() {
    static std::vector<Row> rows;
    return rows;
}

// state.range(0): 1 the plain look of before; state.range(1): 1 straight into the window;
// state.range(2): the anti-aliasing, as render::AntiAliasing.
void BM_RescueRunFrame(benchmark::State& state) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    if (!render::DesktopWindow::DisplayReachable()) {
        state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1280x1024x24\"");
        return;
    }
    render::FrontEndOptions options;
    options.plainLook = state.range(0) == 1;
    options.drawToWindow = state.range(1) == 1;
    options.antiAliasing = static_cast<render::AntiAliasing>(state.range(2));
    static const char* const kAntiAliasing[] = {", no AA", "", ", multisampled"};  // by AntiAliasing
    const std::string name = std::string(options.plainLook ? "plain look" : "new look") +
                             (options.drawToWindow ? ", into the window" : ", offscreen + copy") +
                             (options.plainLook ? "" : kAntiAliasing[state.range(2) % 3]);
    state.SetLabel(name);
    for (auto _ : state) {
        state.PauseTiming();
        engine::EngineConfig config;
        config.stderrLevel = engine::LogType::Error;
        engine::Engine engine(std::move(config));
        render::DesktopFrontEnd frontEnd;
        std::string error;
        if (!frontEnd.Open("Bear Rescue bench", 540, 960, options, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::vector<puzzle::LevelData> levels = render_testing::PlayedLevels();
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
        const double median = ms[ms.size() / 2], p95 = ms[ms.size() * 95 / 100];
        state.counters["median_ms"] = median;
        state.counters["p95_ms"] = p95;
        state.counters["max_ms"] = ms.back();
        state.counters["p95_holds_60fps"] = p95 <= kFrameBudgetMs ? 1 : 0;
        Rows().push_back({name, median, p95});
    }
}
BENCHMARK(BM_RescueRunFrame)
    ->ArgNames({"plain", "direct", "aa"})
    ->Args({0, 1, static_cast<int>(render::AntiAliasing::EdgeSmoothing)})
    ->Args({0, 0, static_cast<int>(render::AntiAliasing::EdgeSmoothing)})
    ->Args({0, 1, static_cast<int>(render::AntiAliasing::None)})
    ->Args({0, 1, static_cast<int>(render::AntiAliasing::Multisample)})
    ->Args({1, 1, static_cast<int>(render::AntiAliasing::None)})
    ->Args({1, 0, static_cast<int>(render::AntiAliasing::None)})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void PrintRatios() {
    const auto& rows = Rows();
    if (rows.empty()) return;
    const Row& first = rows.front();
    std::printf("\n%-44s %10s %10s %14s %14s\n", "frame at 540 x 960", "median ms", "p95 ms", "median ratio", "p95 ratio");
    for (const Row& r : rows)
        std::printf("%-44s %10.2f %10.2f %14.2f %14.2f\n", r.name.c_str(), r.median, r.p95, r.median / first.median,
                    r.p95 / first.p95);
    std::printf("(ratios to \"%s\"; the 60 fps budget is %.1f ms)\n", first.name.c_str(), kFrameBudgetMs);
}

}  // namespace

int main(int argc, char** argv) {
    // Before any GL context: Mesa reads it once, when the renderer starts.
    setenv("LP_NUM_THREADS", "2", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatios();
    return 0;
}

#else

namespace {
void BM_RescueRunFrame(benchmark::State& state) {
    state.SkipWithError("built without the desktop front end: link frame_rate_bench with the render layer");
    for (auto _ : state) {
    }
}
BENCHMARK(BM_RescueRunFrame);
}  // namespace

BENCHMARK_MAIN();

#endif
