/*
 * Turns generated sounds into OpenAL buffers and plays each voice through a source of its own. A
 * maker given to AddGenerated waits until Load or Start first needs its path; the resulting buffer
 * then stays until the destructor. Start puts a new source under the voice's number, where Stop,
 * SetPaused and SetVolume look it up and do nothing if it is gone. Without a device open_ stays
 * false and the maps stay empty, so these calls have no effect.
 */
#include "web/openal_audio_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/log/log.h"

namespace web {

OpenAlAudioBackend::OpenAlAudioBackend() {
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        engine::Log::Warning("No sound: this browser offers no audio output");
        return;
    }
    // Set only once the context is current, so open_ being true means both pointers are valid.
    device_ = device;
    context_ = context;
    open_ = true;
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    if (!open_) return;
    // Sources go before buffers: OpenAL refuses to delete a buffer still attached to a source.
    for (auto& [voice, source] : sourceOfVoice_) alDeleteSources(1, &source);
    for (auto& [path, buffer] : buffers_)
        if (buffer) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void OpenAlAudioBackend::AddGenerated(const std::string& path, render::SoundMaker make) {
    // Without audio nothing is ever played: the sound is never made.
    if (open_) generated_[path] = std::move(make);
}

unsigned OpenAlAudioBackend::BufferFor(const engine::AudioClip& clip) {
    if (auto it = buffers_.find(clip.path); it != buffers_.end()) return it->second;
    auto g = generated_.find(clip.path);
    if (g == generated_.end()) return 0;
    const render::Pcm16Sound sound = g->second();
    // A maker runs once. Its samples can go when this returns, as alBufferData copies them.
    generated_.erase(g);
    ALuint buffer = 0;
    if (!sound.samples.empty()) {
        alGenBuffers(1, &buffer);
        // The size is in bytes: 1000 samples take 2000, both channels counted together.
        alBufferData(buffer, sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, sound.samples.data(),
                     static_cast<ALsizei>(sound.samples.size() * sizeof(std::int16_t)), sound.sampleRate);
    }
    // An empty sound is stored as 0, the answer an unknown path gets too, so Load reports false
    // for both.
    buffers_[clip.path] = buffer;
    return buffer;
}

bool OpenAlAudioBackend::Load(const engine::AudioClip& clip) { return open_ && BufferFor(clip) != 0; }

void OpenAlAudioBackend::Start(int voice, const engine::AudioClip& clip, float volume, bool loop) {
    if (!open_) return;
    const ALuint buffer = BufferFor(clip);
    if (buffer == 0) return;
    // Sounds that ended by themselves are dropped here, or their sources would pile up. Stop then
    // clears this voice, since overwriting its entry would lose a source still playing.
    ForgetFinished();
    Stop(voice);
    ALuint source = 0;
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, std::clamp(volume, 0.f, 1.f));
    alSourcePlay(source);
    sourceOfVoice_[voice] = source;
}

void OpenAlAudioBackend::Stop(int voice) {
    auto it = sourceOfVoice_.find(voice);
    if (it == sourceOfVoice_.end()) return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    sourceOfVoice_.erase(it);
}

void OpenAlAudioBackend::SetPaused(int voice, bool paused) {
    auto it = sourceOfVoice_.find(voice);
    if (it == sourceOfVoice_.end()) return;
    // alSourcePlay takes a paused source up from where it was held.
    if (paused) alSourcePause(it->second);
    else alSourcePlay(it->second);
}

void OpenAlAudioBackend::SetVolume(int voice, float volume) {
    auto it = sourceOfVoice_.find(voice);
    if (it != sourceOfVoice_.end()) alSourcef(it->second, AL_GAIN, std::clamp(volume, 0.f, 1.f));
}

// Looping and paused sources are not AL_STOPPED, so they keep their entries.
void OpenAlAudioBackend::ForgetFinished() {
    for (auto it = sourceOfVoice_.begin(); it != sourceOfVoice_.end();) {
        ALint state = 0;
        alGetSourcei(it->second, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            alDeleteSources(1, &it->second);
            it = sourceOfVoice_.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenAlAudioBackend::Unlock() {
    EM_ASM({
        if (typeof AL === 'undefined' || !AL.contexts) return;
        for (const id in AL.contexts) {
            const ctx = AL.contexts[id];
            if (ctx && ctx.audioCtx && ctx.audioCtx.state !== 'running') ctx.audioCtx.resume();
        }
    });
}

void OpenAlAudioBackend::SetAllSuspended(bool suspended) {
    EM_ASM({
        if (typeof AL === 'undefined' || !AL.contexts) return;
        for (const id in AL.contexts) {
            const ctx = AL.contexts[id];
            if (!ctx || !ctx.audioCtx) continue;
            if ($0) ctx.audioCtx.suspend(); else ctx.audioCtx.resume();
        }
    }, suspended ? 1 : 0);
}

}  // namespace web
