// The headless game playing every shipped level by itself: game seconds played per wall second,
// and the frame loop's list entries passed over per hook it called (1 when it touches only what
// runs).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "desktop_platform/desktop_platform.h"
#include "headless_game.h"

namespace {

void AutoplayShippedLevels(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "bear-rescue-autoplay-bench";
    double played = 0.0, wall = 0.0;
    long long entries = 0, hooks = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        GameOptions options;
        options.headless = options.autoplay = true;
        options.levels = static_cast<int>(state.range(0));
        options.dataDir = folder.string();
        std::ostringstream out, err;
        HeadlessGame game(options, desktop_platform::DesktopPlatform({BEAR_VIDEO_MODULE}), out, err);
        const auto start = std::chrono::steady_clock::now();
        const int status = game.Run();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (status != 0) {
            state.SkipWithError(("the game stopped: " + err.str()).c_str());
            break;
        }
        played += game.playedSeconds();
        entries += game.frameLoopCounts().entriesWalked;
        hooks += game.frameLoopCounts().hooksCalled;
    }
    std::filesystem::remove_all(folder);
    if (wall > 0) state.counters["game_s_per_wall_s"] = played / wall;
    if (hooks > 0) state.counters["entries_per_hook"] = static_cast<double>(entries) / static_cast<double>(hooks);
}

BENCHMARK(AutoplayShippedLevels)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
