#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "render/generated_sound_sink.h"
#include "render/sound_mixer.h"

namespace render {

// Plays the engine's voices through SDL's audio device, mixed by a SoundMixer on SDL's audio
// thread. Clips are found by their path: sounds made in code are handed in under a path of
// their own and made when first needed; other paths are read as WAV files. Without an audio
// device it stays silent and says so once; nothing fails.
class SdlAudioBackend : public engine::AudioBackend, public GeneratedSoundSink {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool deviceOpen() const { return device_ != 0; }
    void AddGenerated(const std::string& path, SoundMaker make) override;
    bool keepsSounds() const override { return deviceOpen(); }

    bool Load(const engine::AudioClip& clip) override;
    void Start(int voice, const engine::AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetVolume(int voice, float volume) override;
    bool missingDevice() const override { return !deviceOpen(); }

    // The mixer channel a voice plays on, or -1 once it has finished or lost its channel.
    int ChannelOf(int voice) const;
    // How many of the mixer's channels have a sound, paused ones included.
    int playingChannels() const;

private:
    class DeviceLock;
    static void FillFromMixer(void* self, std::uint8_t* stream, int bytes);
    // The mixer's clip for a path, made, read or converted on first use; -1 when it stays silent.
    int ClipFor(const engine::AudioClip& clip);
    std::optional<Pcm16Sound> SamplesFor(const engine::AudioClip& clip, std::string& error);
    // The channel a voice still owns, or -1.
    int OwnedChannel(int voice) const;

    std::uint32_t device_ = 0;
    bool audioSubsystem_ = false;
    SoundMixer mixer_;  // read by the audio thread: changed only under a DeviceLock
    std::map<std::string, SoundMaker> generated_;  // until first needed
    std::map<std::string, int> clips_;             // path to the mixer's clip; -1: silent
    std::map<int, int> channelOfVoice_;
    std::vector<int> voiceOnChannel_;  // by channel; 0: none
};

}  // namespace render
