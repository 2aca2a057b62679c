/*
 * Plays a clip through the audio backend while keeping its own playback time: the backend is told
 * to start, stop, pause and change volume, but the end of a sound is decided here, by counting
 * frame time against the clip's length. Each Play takes a new voice number, and later backend
 * calls use it to reach that sound.
 */
#include "engine/audio/audio_source.h"

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace engine {

float AudioSource::EffectiveVolume() const {
    return mute ? 0.f : Clamp01(volume) * AudioSystem::current().listenerVolume();
}

void AudioSource::OnCreate() {
    if (playOnCreate && clip) Play();
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("AudioSource: no clip to play on " + gameObject().name, this);
        return;
    }
    AudioSystem& audio = AudioSystem::current();
    // The old voice is stopped before voice_ is overwritten; afterwards nothing here could reach
    // that sound.
    if (playing_) audio.backend().Stop(voice_);
    voice_ = audio.NewVoice();
    playing_ = true;
    paused_ = false;
    time_ = 0.f;
    startFrame_ = Time::frameCount();
    sentVolume_ = EffectiveVolume();
    sentEpoch_ = audio.volumeEpoch();
    audio.backend().Start(voice_, *clip, sentVolume_, loop);
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = paused_ = false;
    time_ = 0.f;
    // AudioSystem::current() throws without a running engine, so the backend is skipped then; the
    // flags are cleared either way.
    if (Engine::HasCurrent()) AudioSystem::current().backend().Stop(voice_);
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    AudioSystem::current().backend().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    AudioSystem::current().backend().SetPaused(voice_, false);
}

void AudioSource::SendVolumeIfChanged() {
    AudioSystem& audio = AudioSystem::current();
    const float v = EffectiveVolume();
    if (v == sentVolume_ && sentEpoch_ == audio.volumeEpoch()) return;
    sentVolume_ = v;
    sentEpoch_ = audio.volumeEpoch();
    audio.backend().SetVolume(voice_, v);
}

void AudioSource::OnTick() {
    if (!playing_ || paused_) return;
    SendVolumeIfChanged();
    // The frame that started the sound does not count towards it.
    if (Time::frameCount() == startFrame_) return;
    time_ += Time::unscaledDeltaTime();
    const float length = clip ? clip->length : 0.f;
    if (time_ < length) return;
    if (loop && length > 0.f) {
        // Keeps the overshoot: with a 2 s clip, 2.05 becomes 0.05, so repeated loops don't drift.
        time_ = std::fmod(time_, length);
        return;
    }
    Stop();
}

// Sounds stop with their object, as players expect of a hidden or removed thing.
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
