#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "render/generated_sound_sink.h"

struct Mix_Chunk;

namespace render {

// Plays the engine's voices through SDL2_mixer. Clips are found by their path: sounds made in
// code are handed in as WAV bytes under a path of their own; other paths are read as files.
// Without an audio device it stays silent and says so once; nothing fails.
class SdlAudioBackend : public engine::AudioBackend, public GeneratedSoundSink {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool deviceOpen() const { return open_; }
    void AddGenerated(const std::string& path, std::vector<std::uint8_t> wavBytes);
    void AddGenerated(const std::string& path, const SynthesizedSound& sound) override;

    bool Load(const engine::AudioClip& clip) override;
    void Start(int voice, const engine::AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetVolume(int voice, float volume) override;
    bool missingDevice() const override { return !open_; }

    // The mixer channel a voice plays on, or -1 once it has finished or lost its channel.
    int ChannelOf(int voice) const;

private:
    Mix_Chunk* ChunkFor(const engine::AudioClip& clip);

    bool open_ = false;
    bool audioSubsystem_ = false;
    std::map<std::string, std::vector<std::uint8_t>> generated_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<int, int> channelOfVoice_;
    std::vector<int> voiceOnChannel_;  // by channel; 0: none
};

}  // namespace render
