#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace render {

// Mixes clips into 16-bit stereo at 44.1 kHz: holds the clips' samples (mono ones are spread to
// both sides as they are mixed) and a fixed set of channels, each playing one clip at its own
// volume, once or looping, paused or not. Loud overlaps saturate instead of wrapping.
// Not thread-safe: whoever mixes on another thread holds one lock around every call.
class SoundMixer {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 32;

    // Keeps samples at the mixer's rate, mono or interleaved stereo; returns the clip's id.
    int AddClip(std::vector<std::int16_t> samples, int channels);

    // Plays a clip from its start on the first free channel; -1 when every channel is busy or
    // there is no such clip. Volume 0..1.
    int Play(int clip, float volume, bool loop);
    void Stop(int channel);
    void SetPaused(int channel, bool paused);
    void SetVolume(int channel, float volume);
    // Whether the channel still has a sound: playing or paused, not ended or stopped.
    bool Playing(int channel) const;
    int playingChannels() const;

    // Writes the next `frames` stereo frames (left, right) of every playing channel together;
    // channels whose clip ends are freed.
    void Mix(std::int16_t* out, std::size_t frames);

private:
    struct Clip {
        std::vector<std::int16_t> samples;
        int channels = 1;
        std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    };
    struct Channel {
        int clip = -1;  // -1: free
        std::size_t frame = 0;
        std::int32_t gain = 0;  // full volume is 1 << kGainBits
        bool loop = false;
        bool paused = false;
    };
    static constexpr std::int32_t kGainBits = 15;
    static std::int32_t GainOf(float volume);
    Channel* Find(int channel);
    const Channel* Find(int channel) const;
    // Adds up to `frames` of the channel's clip into `sum` (stereo); frees it when it ends.
    static void MixChannel(Channel& channel, const Clip& clip, std::int32_t* sum, std::size_t frames);

    std::vector<Clip> clips_;
    std::array<Channel, kChannels> channels_{};
};

}  // namespace render
