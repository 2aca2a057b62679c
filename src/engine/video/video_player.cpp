/*
 * Runs a clip's clock and shows decoded frames as their time comes. Play opens the file, OnTick
 * advances time_ and has ShowFramesUpTo swap in what is due, and ReachEnd loops or stops.
 * ReadAhead keeps one frame decoded in advance, because its time is known only after decoding.
 * When decoding fails, Fail drops the decoder and leaves the end call to a later tick.
 */
#include "engine/video/video_player.h"

#include <cmath>
#include <utility>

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
    // A paused player still has its time and decoder, so only a fresh start resets them.
    if (!paused_) {
        time_ = 0.0;
        frame_ = -1;
        if (!clip->path.empty() && !OpenClipFile()) return;
    }
    playing_ = true;
    paused_ = false;
    // OnTick skips this engine frame, so the time that passed before Play is not counted.
    startFrame_ = Time::frameCount();
    started.Invoke(this);
}

bool VideoPlayer::OpenClipFile() {
    std::string error;
    decoder_ = OpenVideoDecoder(clip->path, error);
    if (!decoder_) {
        Fail(error);
        return false;
    }
    clip->width = decoder_->width();
    clip->height = decoder_->height();
    // A length set on the clip wins over the one the file states.
    if (clip->length <= 0.0) clip->length = decoder_->duration();
    if (!targetTexture) targetTexture = std::make_shared<Texture>();
    hasAhead_ = false;
    if (!ReadAhead() || !ShowFramesUpTo(0.0)) return false;
    if (frame_ < 0) {
        Fail("the file holds no frames");
        return false;
    }
    return true;
}

bool VideoPlayer::ReadAhead() {
    std::string error;
    hasAhead_ = decoder_->NextFrame(ahead_, aheadTime_, error);
    if (!hasAhead_ && !error.empty()) {
        Fail(error);
        return false;
    }
    return true;
}

bool VideoPlayer::ShowFramesUpTo(double t) {
    // The first frame shows from the start even when its stamp is a little later.
    while (hasAhead_ && (aheadTime_ <= t || frame_ < 0)) {
        // The swap hands over pixel buffers without copying, but it trades the version counters
        // too. Continuing the target's own count keeps it rising for the renderer.
        const long long version = targetTexture->version;
        std::swap(*targetTexture, ahead_);
        targetTexture->version = version + 1;
        ++frame_;
        if (!ReadAhead()) return false;
    }
    return true;
}

void VideoPlayer::Fail(const std::string& what) {
    Log::Error("VideoPlayer: cannot play \"" + clip->name + "\" (" + clip->path + "): " + what, this);
    decoder_.reset();
    hasAhead_ = false;
    playing_ = paused_ = false;
    // Deferred so that loopPointReached does not fire inside the caller's Play.
    endPending_ = true;
}

void VideoPlayer::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void VideoPlayer::Stop() {
    playing_ = paused_ = false;
    time_ = 0.0;
    decoder_.reset();
    hasAhead_ = false;
}

void VideoPlayer::SetTime(double t) {
    if (std::isnan(t)) return;
    const double len = length();
    // With an unknown length of 0 only the lower bound applies.
    time_ = t < 0.0 ? 0.0 : (len > 0.0 && t > len ? len : t);
}

void VideoPlayer::ReachEnd() {
    if (isLooping && length() > 0.0) {
        // Carries the overshoot into the next pass: 10.03 in a 10 s clip becomes 0.03. The length
        // check above keeps fmod from dividing by zero.
        time_ = std::fmod(time_, length());
        if (decoder_ && clip && !clip->path.empty()) {
            frame_ = -1;
            // The decoder only reads forward, so a new pass reopens the file. On failure Fail has
            // already scheduled the end call, hence the plain return.
            if (!OpenClipFile()) return;
            if (!ShowFramesUpTo(time_)) return;
        }
    } else {
        playing_ = false;
        time_ = length();
        decoder_.reset();
        hasAhead_ = false;
    }
    loopPointReached.Invoke(this);
}

void VideoPlayer::OnTick() {
    if (endPending_) {
        endPending_ = false;
        loopPointReached.Invoke(this);
        return;
    }
    if (!playing_ || Time::frameCount() == startFrame_) return;
    time_ += Time::unscaledDeltaTime() * (playbackSpeed > 0.f ? playbackSpeed : 0.f);
    if (decoder_ && !ShowFramesUpTo(time_)) return;
    if (time_ < length()) return;
    ReachEnd();
}

void VideoPlayer::OnDisable() { Stop(); }

}  // namespace engine
