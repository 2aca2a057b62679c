#pragma once
#include <map>
#include <string>

#include "engine/audio/audio_backend.h"
#include "render/generated_sound_sink.h"

namespace web {

// Plays the engine's voices through the page's OpenAL (Web Audio underneath). A page may make
// sound only after a gesture: until Unlock, voices start silently suspended and are heard from
// then on. Without audio it stays silent and says so; nothing fails.
class OpenAlAudioBackend : public engine::AudioBackend, public render::GeneratedSoundSink {
public:
    OpenAlAudioBackend();
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    void AddGenerated(const std::string& path, render::SoundMaker make) override;
    bool keepsSounds() const override { return open_; }
    bool Load(const engine::AudioClip& clip) override;
    void Start(int voice, const engine::AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetVolume(int voice, float volume) override;
    bool missingDevice() const override { return !open_; }

    // Resumes the page's audio after the player's first touch, click or key.
    static void Unlock();
    // The whole page's sound held or resumed, as when the page goes hidden.
    static void SetAllSuspended(bool suspended);

private:
    void ForgetFinished();
    // The buffer holding a clip's samples, made from them when first needed; 0 when there is none.
    unsigned BufferFor(const engine::AudioClip& clip);

    bool open_ = false;
    void* device_ = nullptr;
    void* context_ = nullptr;
    std::map<std::string, render::SoundMaker> generated_;  // until first needed
    std::map<std::string, unsigned> buffers_;
    std::map<int, unsigned> sourceOfVoice_;
};

}  // namespace web
