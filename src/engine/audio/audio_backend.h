#pragma once

namespace engine {

class AudioClip;

// Where sound is actually made. Voices are numbered by the engine; a backend that cannot play
// a clip stays silent for it, and the engine's clock still ends it on time.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool Load(const AudioClip& clip) = 0;
    virtual void Start(int voice, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void SetVolume(int voice, float volume) = 0;  // 0..1, listener volume included
    // True when the game meant to make sound but found no device to make it on.
    virtual bool missingDevice() const { return false; }
};

// Makes no sound; the default, and what tests and the headless game use.
class SilentAudioBackend : public AudioBackend {
public:
    bool Load(const AudioClip&) override { return true; }
    void Start(int, const AudioClip&, float, bool) override {}
    void Stop(int) override {}
    void SetPaused(int, bool) override {}
    void SetVolume(int, float) override {}
};

}  // namespace engine
