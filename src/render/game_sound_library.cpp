#include "render/game_sound_library.h"

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "render/generated_sound_sink.h"
#include "render/sound_synth.h"
#include "render/sound_synth_worker.h"

namespace render {

void GameSoundLibrary::Register(engine::Resources& resources, GeneratedSoundSink* backend) {
    const auto recipes = SoundSynth::Recipes();
    // Made behind the first frames; the backend waits only for a sound it needs before then.
    // A backend that would drop them all gets none: the worker is never started.
    if (backend && !backend->keepsSounds()) backend = nullptr;
    const auto worker = backend ? std::make_shared<SoundSynthWorker>(recipes) : nullptr;
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        const SoundRecipe& recipe = recipes[i];
        // The path only has to be unique: the backend holds these samples itself.
        const std::string path = std::string("generated:") + recipe.name;
        const float seconds = static_cast<float>(recipe.sampleCount) / SoundSynth::kSampleRate;
        auto clip = std::make_shared<engine::AudioClip>(recipe.name, seconds, path);
        clip->frequency = SoundSynth::kSampleRate;
        clip->channels = 1;
        if (backend) backend->AddGenerated(path, [worker, i] { return worker->Take(i); });
        resources.RegisterAsset(std::string(kFolder) + "/" + recipe.name, std::move(clip));
    }
}

}  // namespace render
