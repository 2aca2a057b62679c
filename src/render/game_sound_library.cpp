#include "render/game_sound_library.h"

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "render/generated_sound_sink.h"
#include "render/sound_synth.h"

namespace render {

void GameSoundLibrary::Register(engine::Resources& resources, GeneratedSoundSink* backend) {
    for (const SynthesizedSound& s : SoundSynth::All()) {
        // The path only has to be unique: the backend holds these samples itself.
        const std::string path = "generated:" + s.name;
        auto clip = std::make_shared<engine::AudioClip>(s.name, s.seconds(), path);
        clip->frequency = s.sampleRate;
        clip->channels = 1;
        if (backend) backend->AddGenerated(path, s);
        resources.RegisterAsset(std::string(kFolder) + "/" + s.name, std::move(clip));
    }
}

}  // namespace render
