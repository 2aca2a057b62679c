#include "engine/video/video_player.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"

namespace engine {

void VideoPlayer::OnCreate() {
    if (playOnCreate && clip) Play();
}

void VideoPlayer::Play() {
    if (!clip) {
        Log::Warning("VideoPlayer: no clip to play on " + gameObject().name, this);
        return;
    }
    if (playing_) return;
    if (!paused_) time_ = 0.0;
    playing_ = true;
    paused_ = false;
    startFrame_ = Time::frameCount();
    started.Invoke(this);
}

void VideoPlayer::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void VideoPlayer::Stop() {
    playing_ = paused_ = false;
    time_ = 0.0;
}

void VideoPlayer::SetTime(double t) {
    if (std::isnan(t)) return;
    const double len = length();
    time_ = t < 0.0 ? 0.0 : (len > 0.0 && t > len ? len : t);
}

void VideoPlayer::OnTick() {
    if (!playing_ || Time::frameCount() == startFrame_) return;
    time_ += Time::unscaledDeltaTime() * (playbackSpeed > 0.f ? playbackSpeed : 0.f);
    const double len = length();
    if (time_ < len) return;
    if (isLooping && len > 0.0) {
        time_ = std::fmod(time_, len);
    } else {
        playing_ = false;
        time_ = len;
    }
    loopPointReached.Invoke(this);
}

void VideoPlayer::OnDisable() { Stop(); }

}  // namespace engine
