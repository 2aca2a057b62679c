// What the game's sound costs the threads a player waits on: the main thread's share of
// registering the sounds before the first frame (against making them all there, as before),
// and the audio thread's mix of one device buffer with every channel busy.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "render/game_sound_library.h"
#include "render/generated_sound_sink.h"
#include "render/sound_mixer.h"
#include "render/sound_synth.h"

namespace {

// Keeps what it is handed, as the backend does until a sound is needed.
class KeptMakers : public render::GeneratedSoundSink {
public:
    void AddGenerated(const std::string& path, render::SoundMaker make) override { makers[path] = std::move(make); }
    std::map<std::string, render::SoundMaker> makers;
};

void RegisterGameSounds(benchmark::State& state) {
    for (auto _ : state) {
        auto resources = std::make_unique<engine::Resources>();
        auto sink = std::make_unique<KeptMakers>();
        render::GameSoundLibrary::Register(*resources, sink.get());
        state.PauseTiming();
        sink.reset();  // the worker stops with the sound in hand, off the measured path
        resources.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(RegisterGameSounds)->Unit(benchmark::kMicrosecond);

void MakeEverySoundOnTheCaller(benchmark::State& state) {
    for (auto _ : state)
        for (const render::SoundRecipe& recipe : render::SoundSynth::Recipes())
            benchmark::DoNotOptimize(recipe.make().ToPcm16().samples.data());
}
BENCHMARK(MakeEverySoundOnTheCaller)->Unit(benchmark::kMicrosecond);

void MixABufferWithEveryChannelBusy(benchmark::State& state) {
    constexpr std::size_t kFrames = 1024;  // one device buffer: 23 ms of sound
    render::SoundMixer mixer;
    const auto ambience = render::SoundSynth::Ambience().ToPcm16();
    const int clip = mixer.AddClip(ambience.samples, ambience.channels);
    for (int i = 0; i < render::SoundMixer::kChannels; ++i) mixer.Play(clip, 0.9f, true);
    std::vector<std::int16_t> out(2 * kFrames);
    for (auto _ : state) {
        mixer.Mix(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["sound_ms"] = 1000.0 * kFrames / render::SoundMixer::kSampleRate;
}
BENCHMARK(MixABufferWithEveryChannelBusy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
