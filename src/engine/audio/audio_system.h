#pragma once
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine_service.h"

namespace engine {

// Holds the audio backend and the listener's master volume, and numbers the voices.
class AudioSystem : public EngineService {
public:
    AudioSystem() : backend_(std::make_unique<SilentAudioBackend>()) {}
    static AudioSystem& current();

    AudioBackend& backend() { return *backend_; }
    // Null restores the silent backend.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    int NewVoice() { return nextVoice_++; }

    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float v) { listenerVolume_ = v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
    // Counts volume changes so sources re-send theirs.
    int volumeEpoch() const { return volumeEpoch_; }
    void BeginFrame() override;

private:
    std::unique_ptr<AudioBackend> backend_;
    int nextVoice_ = 1;
    float listenerVolume_ = 1.f;
    float sentListenerVolume_ = 1.f;
    int volumeEpoch_ = 0;
};

}  // namespace engine
