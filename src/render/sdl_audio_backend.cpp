#include "render/sdl_audio_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "engine/log/log.h"
#include "render/wav_encoder.h"

namespace render {

namespace {
constexpr int kChannels = 32;
int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }

bool Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
}

// Whether a driver has something to talk to. Drivers tried without a server or a card behind
// them fill stderr with complaints (or start a sound server); those that never make a sound
// are left out.
bool DriverLooksUsable(const std::string& name) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string run = runtime ? runtime : "";
    if (name == "pulseaudio") return std::getenv("PULSE_SERVER") || Exists(run + "/pulse/native");
    if (name == "pipewire") return Exists(run + "/pipewire-0");
    if (name == "alsa") return Exists("/dev/snd");
    if (name == "sndio") return Exists("/tmp/sndio") || Exists("/dev/audio");
    if (name == "dsp") return Exists("/dev/dsp");
    return name != "disk" && name != "dummy";
}

// A driver named in SDL_AUDIODRIVER is used as given (tests ask for "dummy").
bool StartAudioSubsystem() {
    if (const char* chosen = std::getenv("SDL_AUDIODRIVER"); chosen && *chosen)
        return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string name = SDL_GetAudioDriver(i);
        if (!DriverLooksUsable(name)) continue;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, name.c_str());
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
    }
    return false;
}

}  // namespace

SdlAudioBackend::SdlAudioBackend() {
    if (!StartAudioSubsystem()) {
        engine::Log::Warning("No audio device, playing silently");
        return;
    }
    audioSubsystem_ = true;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        engine::Log::Warning(std::string("No audio device, playing silently: ") + Mix_GetError());
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    voiceOnChannel_.assign(kChannels, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    if (audioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::AddGenerated(const std::string& path, std::vector<std::uint8_t> wavBytes) {
    generated_[path] = std::move(wavBytes);
}

void SdlAudioBackend::AddGenerated(const std::string& path, const SynthesizedSound& sound) {
    AddGenerated(path, WavEncoder::Encode(sound));
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const engine::AudioClip& clip) {
    if (!open_ || clip.path.empty()) return nullptr;
    if (auto it = chunks_.find(clip.path); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (auto g = generated_.find(clip.path); g != generated_.end()) {
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(g->second.data(), static_cast<int>(g->second.size())), 1);
    } else if (std::error_code ec; std::filesystem::is_regular_file(clip.path, ec)) {
        chunk = Mix_LoadWAV(clip.path.c_str());
    }
    if (!chunk) {
        engine::Log::Warning("Sound \"" + clip.name + "\" stays silent: cannot load " + clip.path);
        chunks_[clip.path] = nullptr;  // say it once
        return nullptr;
    }
    chunks_[clip.path] = chunk;
    return chunk;
}

bool SdlAudioBackend::Load(const engine::AudioClip& clip) {
    // Silence is a sound too: with no device or no file there is nothing to wait for.
    if (!open_ || clip.path.empty()) return true;
    return ChunkFor(clip) != nullptr;
}

void SdlAudioBackend::Start(int voice, const engine::AudioClip& clip, float volume, bool loop) {
    Stop(voice);
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(voiceOnChannel_.size())) return;  // every channel busy
    if (const int previous = voiceOnChannel_[channel]) channelOfVoice_.erase(previous);
    voiceOnChannel_[channel] = voice;
    channelOfVoice_[voice] = channel;
    Mix_Volume(channel, MixVolume(volume));
}

int SdlAudioBackend::ChannelOf(int voice) const {
    auto it = channelOfVoice_.find(voice);
    if (it == channelOfVoice_.end()) return -1;
    return Mix_Playing(it->second) ? it->second : -1;
}

void SdlAudioBackend::Stop(int voice) {
    auto it = channelOfVoice_.find(voice);
    if (it == channelOfVoice_.end()) return;
    const int channel = it->second;
    // The channel may already carry another voice's sound; only this voice's is stopped.
    if (voiceOnChannel_[channel] == voice) {
        Mix_HaltChannel(channel);
        voiceOnChannel_[channel] = 0;
    }
    channelOfVoice_.erase(it);
}

void SdlAudioBackend::SetPaused(int voice, bool paused) {
    auto it = channelOfVoice_.find(voice);
    if (it == channelOfVoice_.end() || voiceOnChannel_[it->second] != voice) return;
    if (paused) Mix_Pause(it->second);
    else Mix_Resume(it->second);
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    auto it = channelOfVoice_.find(voice);
    if (it == channelOfVoice_.end() || voiceOnChannel_[it->second] != voice) return;
    Mix_Volume(it->second, MixVolume(volume));
}

}  // namespace render
