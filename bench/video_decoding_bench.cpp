// How fast the shipped demo-ad clip decodes against the speed it is shown at: frames decoded
// per second over the clip's frames per second (above 1: it keeps up with real time), for the
// decoder alone and for the engine's video player stepping 60 frames a second through it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "content/demo_ad_screen.h"
#include "desktop_platform/desktop_platform.h"
#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_object.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_player.h"

namespace {

using Clock = std::chrono::steady_clock;

// Frames and time are totals over all iterations, so both counters are averages for the run. For
// example, 600 frames in 4 seconds of a 30 fps clip give 150 frames/s and a decoded/shown of 5. A
// zero time or rate leaves both counters out instead of dividing by zero.
void Report(benchmark::State& state, long long frames, double frameRate, Clock::duration spent) {
    const double seconds = std::chrono::duration<double>(spent).count();
    if (seconds <= 0.0 || frameRate <= 0.0) return;
    state.counters["frames/s"] = static_cast<double>(frames) / seconds;
    state.counters["decoded/shown"] = static_cast<double>(frames) / seconds / frameRate;
}

// Opens a new decoder in each iteration, so the measured time includes opening the clip as well as
// reading it to the end.
void DecodeShippedClip(benchmark::State& state) {
    const std::string path = content::ShippedDemoAdClip()->path;
    long long frames = 0;
    double frameRate = 0.0;
    Clock::duration spent{};
    for (auto _ : state) {
        const auto start = Clock::now();
        std::string error;
        auto decoder = engine::OpenVideoDecoder(path, error);
        if (!decoder) {
            // Returning here also skips the counters, so a clip that cannot be opened shows an
            // error and no speed.
            state.SkipWithError(("cannot open " + path + ": " + error).c_str());
            return;
        }
        frameRate = decoder->frameRate();
        engine::Texture frame;
        double at = 0.0;
        while (decoder->NextFrame(frame, at, error)) ++frames;
        // Keeps the last frame's pixels in use, so the optimizer cannot drop the work that
        // produced them.
        benchmark::DoNotOptimize(frame.rgba.data());
        spent += Clock::now() - start;
    }
    Report(state, frames, frameRate, spent);
}

void PlayShippedClipThroughThePlayer(benchmark::State& state) {
    long long frames = 0;
    double frameRate = 0.0;
    Clock::duration spent{};
    for (auto _ : state) {
        // A new engine per iteration starts the clip from a new player. Its setup falls outside
        // the clock below, and so outside the counters, though the benchmark's own time column
        // includes it.
        engine::Engine engine{engine::EngineConfig{}};
        engine::VideoPlayer* player = nullptr;
        engine.scenes().LoadSceneNow("Video", [&] {
            player = engine::SceneObject::Create("Player")->AddComponent<engine::VideoPlayer>();
            // Playback has to wait for the explicit Play call, which comes after the clock has
            // started.
            player->playOnCreate = false;
            player->clip = content::ShippedDemoAdClip();
        });
        const auto start = Clock::now();
        player->Play();
        while (player->isPlaying()) engine.RunFrame();
        spent += Clock::now() - start;
        frames += player->frame() + 1;
        // Frames over length gives the shown rate: 300 frames in 10 seconds make 30. A clip with
        // no length gives 0, which makes Report leave the counters out.
        frameRate = player->clip->length > 0.0 ? (player->frame() + 1) / player->clip->length : 0.0;
    }
    Report(state, frames, frameRate, spent);
}

BENCHMARK(DecodeShippedClip)->Unit(benchmark::kMillisecond);
BENCHMARK(PlayShippedClipThroughThePlayer)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come before the benchmarks run, since they open the clip through the installed
    // platform.
    engine::InstallPlatform(desktop_platform::DesktopPlatform({BEAR_VIDEO_MODULE}));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
