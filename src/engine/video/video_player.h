#pragma once
#include <memory>
#include <string>

#include "engine/core/action_list.h"
#include "engine/scene/component.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_decoder.h"
#include "engine/visual/texture.h"

namespace engine {

class VideoPlayer;

// Plays a clip on the unscaled engine clock. A clip with a file is decoded into
// `targetTexture` frame by frame as its time comes. At the end of the clip loopPointReached is
// invoked; a looping player starts over, another one stops. A file that does not decode is
// reported in one error line and still reaches the end, so nobody waits for it forever.
class VideoPlayer : public Component {
public:
    std::shared_ptr<VideoClip> clip;
    bool playOnCreate = true;
    bool isLooping = false;
    float playbackSpeed = 1.f;
    // Where the frames go; made by the first Play when not set. Share it with a UI image.
    std::shared_ptr<Texture> targetTexture;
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
    // The frame on show, counted from 0 since the clip (re)started; -1 before the first.
    long long frame() const { return frame_; }

    void OnCreate() override;
    void OnTick() override;
    void OnDisable() override;

private:
    // Opens the clip's file and shows its first frame; false (and the error logged) when it
    // does not decode.
    bool OpenClipFile();
    // Shows every decoded frame whose time has come; false when the file failed.
    bool ShowFramesUpTo(double t);
    bool ReadAhead();
    void Fail(const std::string& what);
    void ReachEnd();

    bool playing_ = false;
    bool paused_ = false;
    bool endPending_ = false;
    double time_ = 0.0;
    long long startFrame_ = -1;
    long long frame_ = -1;
    std::unique_ptr<VideoDecoder> decoder_;
    Texture ahead_;
    double aheadTime_ = 0.0;
    bool hasAhead_ = false;
};

}  // namespace engine
