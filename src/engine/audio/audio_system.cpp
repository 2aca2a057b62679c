/*
 * Finds the audio system among the current engine's services and, at the start of a frame, turns a
 * changed master volume into one epoch step.
 */
#include "engine/audio/audio_system.h"

#include "engine/core/engine.h"

namespace engine {

AudioSystem& AudioSystem::current() { return Engine::Current().Service<AudioSystem>(); }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

void AudioSystem::BeginFrame() {
    if (listenerVolume_ != sentListenerVolume_) {
        sentListenerVolume_ = listenerVolume_;
        ++volumeEpoch_;
    }
}

}  // namespace engine
