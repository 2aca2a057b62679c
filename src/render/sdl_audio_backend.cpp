#include "render/sdl_audio_backend.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "engine/log/log.h"
#include "render/sdl_sound_converter.h"

namespace render {

namespace {
constexpr int kBufferFrames = 1024;

bool Exists(const std::string& path) {
    std::error_code ec;
    // With an error code passed in, a path that cannot be examined counts as absent instead of
    // throwing.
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
    // A driver with no check of its own gets the benefit of the doubt and is tried.
    return name != "disk" && name != "dummy";
}

// A driver named in SDL_AUDIODRIVER is used as given (tests ask for "dummy").
bool StartAudioSubsystem() {
    // An empty variable counts as unset. A named driver that fails is not followed by a search
    // through the others.
    if (const char* chosen = std::getenv("SDL_AUDIODRIVER"); chosen && *chosen)
        return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string name = SDL_GetAudioDriver(i);
        if (!DriverLooksUsable(name)) continue;
        // SDL reads the hint while the subsystem starts, so it has to be set before each attempt.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, name.c_str());
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
    }
    return false;
}

}  // namespace

// Holds off the audio thread while the mixer it reads changes.
class SdlAudioBackend::DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

SdlAudioBackend::SdlAudioBackend() {
    if (!StartAudioSubsystem()) {
        engine::Log::Warning("No audio device, playing silently");
        return;
    }
    audioSubsystem_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = SoundMixer::kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudioBackend::FillFromMixer;
    wanted.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        engine::Log::Warning(std::string("No audio device, playing silently: ") + SDL_GetError());
        return;
    }
    voiceOnChannel_.assign(SoundMixer::kChannels, 0);
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::FillFromMixer(void* self, std::uint8_t* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    // SDL holds the device's lock around this call.
    backend->mixer_.Mix(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / (2 * sizeof(std::int16_t)));
}

void SdlAudioBackend::AddGenerated(const std::string& path, SoundMaker make) {
    // Without a device nothing is ever played: the sound is never made.
    if (!deviceOpen()) return;
    generated_[path] = std::move(make);
    clips_.erase(path);
}

std::optional<Pcm16Sound> SdlAudioBackend::SamplesFor(const engine::AudioClip& clip, std::string& error) {
    if (auto g = generated_.find(clip.path); g != generated_.end()) {
        SoundMaker make = std::move(g->second);
        generated_.erase(g);
        return SdlSoundConverter::ToMixerFormat(make(), error);
    }
    if (std::error_code ec; !std::filesystem::is_regular_file(clip.path, ec)) {
        error = "no such file";
        return std::nullopt;
    }
    return SdlSoundConverter::ReadWav(clip.path, error);
}

int SdlAudioBackend::ClipFor(const engine::AudioClip& clip) {
    if (!deviceOpen() || clip.path.empty()) return -1;
    if (auto it = clips_.find(clip.path); it != clips_.end()) return it->second;
    std::string error;
    std::optional<Pcm16Sound> sound = SamplesFor(clip, error);
    int id = -1;
    if (sound) {
        DeviceLock lock(device_);
        id = mixer_.AddClip(std::move(sound->samples), sound->channels);
    } else {
        engine::Log::Warning("Sound \"" + clip.name + "\" stays silent: cannot load " + clip.path + " (" + error + ")");
    }
    clips_[clip.path] = id;  // a failure is said once
    return id;
}

bool SdlAudioBackend::Load(const engine::AudioClip& clip) {
    // Silence is a sound too: with no device or no file there is nothing to wait for.
    if (!deviceOpen() || clip.path.empty()) return true;
    return ClipFor(clip) >= 0;
}

void SdlAudioBackend::Start(int voice, const engine::AudioClip& clip, float volume, bool loop) {
    Stop(voice);
    const int id = ClipFor(clip);
    if (id < 0) return;
    int channel = -1;
    {
        DeviceLock lock(device_);
        channel = mixer_.Play(id, volume, loop);
    }
    if (channel < 0) return;  // every channel busy
    if (const int previous = voiceOnChannel_[static_cast<std::size_t>(channel)]) channelOfVoice_.erase(previous);
    voiceOnChannel_[static_cast<std::size_t>(channel)] = voice;
    channelOfVoice_[voice] = channel;
}

int SdlAudioBackend::OwnedChannel(int voice) const {
    auto it = channelOfVoice_.find(voice);
    if (it == channelOfVoice_.end() || voiceOnChannel_[static_cast<std::size_t>(it->second)] != voice) return -1;
    return it->second;
}

int SdlAudioBackend::ChannelOf(int voice) const {
    const int channel = OwnedChannel(voice);
    if (channel < 0) return -1;
    DeviceLock lock(device_);
    return mixer_.Playing(channel) ? channel : -1;
}

int SdlAudioBackend::playingChannels() const {
    if (!deviceOpen()) return 0;
    DeviceLock lock(device_);
    return mixer_.playingChannels();
}

void SdlAudioBackend::Stop(int voice) {
    auto it = channelOfVoice_.find(voice);
    if (it == channelOfVoice_.end()) return;
    // The channel may already carry another voice's sound; only this voice's is stopped.
    if (const int channel = OwnedChannel(voice); channel >= 0) {
        DeviceLock lock(device_);
        mixer_.Stop(channel);
        voiceOnChannel_[static_cast<std::size_t>(channel)] = 0;
    }
    channelOfVoice_.erase(it);
}

void SdlAudioBackend::SetPaused(int voice, bool paused) {
    const int channel = OwnedChannel(voice);
    if (channel < 0) return;
    DeviceLock lock(device_);
    mixer_.SetPaused(channel, paused);
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    const int channel = OwnedChannel(voice);
    if (channel < 0) return;
    DeviceLock lock(device_);
    mixer_.SetVolume(channel, volume);
}

}  // namespace render
