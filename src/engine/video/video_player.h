#pragma once
#include <memory>

#include "engine/core/action_list.h"
#include "engine/scene/component.h"
#include "engine/video/video_clip.h"

namespace engine {

class VideoPlayer;

// Plays a clip on the unscaled engine clock. At the end of the clip loopPointReached is
// invoked; a looping player starts over, another one stops.
class VideoPlayer : public Component {
public:
    std::shared_ptr<VideoClip> clip;
    bool playOnCreate = true;
    bool isLooping = false;
    float playbackSpeed = 1.f;
    ActionList<VideoPlayer*> loopPointReached;
    ActionList<VideoPlayer*> started;

    // Resumes a paused player; otherwise starts from the beginning. Without a clip: a warning.
    void Play();
    void Pause();
    void Stop();
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    double time() const { return time_; }
    void SetTime(double t);
    double length() const { return clip ? clip->length : 0.0; }

    void OnCreate() override;
    void OnTick() override;
    void OnDisable() override;

private:
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0.0;
    long long startFrame_ = -1;
};

}  // namespace engine
