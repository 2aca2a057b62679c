#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {

// Plays one clip at a time. Playback runs on the unscaled engine clock (a paused game still
// finishes its sounds) and ends after the clip's length unless it loops.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.f;  // 0..1
    bool loop = false;
    bool mute = false;
    bool playOnCreate = true;

    // From the start, also when already playing. Without a clip: a warning, nothing plays.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    float time() const { return time_; }

    void OnCreate() override;
    void OnTick() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float EffectiveVolume() const;
    void SendVolumeIfChanged();

    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.f;
    long long startFrame_ = -1;
    int voice_ = 0;
    float sentVolume_ = -1.f;
    int sentEpoch_ = -1;
};

}  // namespace engine
