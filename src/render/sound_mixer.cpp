/*
 * Adds the clips of the busy channels into a 32-bit stereo sum, block by block, then clamps that
 * to 16 bits. AddClip gives out ids that are indexes into the clip list, Play ties one to a free
 * channel, and Mix moves each unpaused channel along. A channel number is reused once its sound
 * has ended or been stopped, so an old number kept by a caller can reach a newer sound.
 */
#include "render/sound_mixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace render {

namespace {
// Mixed in short blocks, so the sum lives on the stack of the audio thread.
constexpr std::size_t kBlockFrames = 256;

std::int16_t Saturated(std::int32_t v) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(v, std::numeric_limits<std::int16_t>::min(),
                                                              std::numeric_limits<std::int16_t>::max()));
}
}  // namespace

// Fixed point with 15 fraction bits: 0.5 gives 16384, and 1 or more gives 32768. Capping at 1
// keeps a 16-bit sample times the gain within 32 bits, at most 2^30 in size.
std::int32_t SoundMixer::GainOf(float volume) {
    if (!(volume > 0.f)) return 0;  // NaN too
    return static_cast<std::int32_t>(std::lround(std::min(volume, 1.f) * (1 << kGainBits)));
}

int SoundMixer::AddClip(std::vector<std::int16_t> samples, int channels) {
    Clip clip;
    // Any count but 2 is taken as mono, so Clip::frames() cannot divide by zero.
    clip.channels = channels == 2 ? 2 : 1;
    clip.samples = std::move(samples);
    clips_.push_back(std::move(clip));
    return static_cast<int>(clips_.size()) - 1;
}

SoundMixer::Channel* SoundMixer::Find(int channel) {
    return channel >= 0 && channel < kChannels ? &channels_[static_cast<std::size_t>(channel)] : nullptr;
}

const SoundMixer::Channel* SoundMixer::Find(int channel) const {
    return channel >= 0 && channel < kChannels ? &channels_[static_cast<std::size_t>(channel)] : nullptr;
}

int SoundMixer::Play(int clip, float volume, bool loop) {
    if (clip < 0 || clip >= static_cast<int>(clips_.size())) return -1;
    for (int i = 0; i < kChannels; ++i) {
        Channel& channel = channels_[static_cast<std::size_t>(i)];
        if (channel.clip >= 0) continue;
        channel = Channel{clip, 0, GainOf(volume), loop, false};
        return i;
    }
    return -1;
}

void SoundMixer::Stop(int channel) {
    if (Channel* c = Find(channel)) *c = Channel{};
}

// Does nothing on a free channel or a number out of range, so a late call for an ended sound
// cannot leave a free channel marked as paused.
void SoundMixer::SetPaused(int channel, bool paused) {
    if (Channel* c = Find(channel); c && c->clip >= 0) c->paused = paused;
}

void SoundMixer::SetVolume(int channel, float volume) {
    if (Channel* c = Find(channel); c && c->clip >= 0) c->gain = GainOf(volume);
}

bool SoundMixer::Playing(int channel) const {
    const Channel* c = Find(channel);
    return c && c->clip >= 0;
}

int SoundMixer::playingChannels() const {
    return static_cast<int>(std::count_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.clip >= 0; }));
}

// Works in runs that stop at the end of the block or of the clip, whichever is nearer. A looping
// clip of 100 frames fills a block of 256 as 100, 100 and 56.
void SoundMixer::MixChannel(Channel& channel, const Clip& clip, std::int32_t* sum, std::size_t frames) {
    const std::size_t length = clip.frames();
    const std::int16_t* samples = clip.samples.data();
    std::size_t done = 0;
    while (done < frames) {
        if (channel.frame >= length) {
            // An empty clip must end even when looping, since its runs would be 0 frames long and
            // the loop would not finish.
            if (!channel.loop || length == 0) {
                channel = Channel{};
                return;
            }
            channel.frame = 0;
        }
        const std::size_t run = std::min(frames - done, length - channel.frame);
        std::int32_t* to = sum + 2 * done;
        if (clip.channels == 2) {
            const std::int16_t* from = samples + 2 * channel.frame;
            for (std::size_t i = 0; i < 2 * run; ++i) to[i] += (from[i] * channel.gain) >> kGainBits;
        } else {
            const std::int16_t* from = samples + channel.frame;
            for (std::size_t i = 0; i < run; ++i) {
                const std::int32_t v = (from[i] * channel.gain) >> kGainBits;
                to[2 * i] += v;
                to[2 * i + 1] += v;
            }
        }
        channel.frame += run;
        done += run;
    }
    // A sound that ends exactly with the block is freed now, not one block later.
    if (channel.frame >= length && !channel.loop) channel = Channel{};
}

void SoundMixer::Mix(std::int16_t* out, std::size_t frames) {
    // 32 channels of at most 32768 each reach about a million, far from overflowing 32 bits, so
    // clamping can wait until all are added.
    std::int32_t sum[2 * kBlockFrames];
    for (std::size_t start = 0; start < frames; start += kBlockFrames) {
        const std::size_t block = std::min(kBlockFrames, frames - start);
        std::fill(sum, sum + 2 * block, 0);
        for (Channel& channel : channels_) {
            // A paused channel is skipped whole, so it keeps its frame and resumes where it
            // stopped.
            if (channel.clip < 0 || channel.paused) continue;
            MixChannel(channel, clips_[static_cast<std::size_t>(channel.clip)], sum, block);
        }
        std::int16_t* to = out + 2 * start;
        for (std::size_t i = 0; i < 2 * block; ++i) to[i] = Saturated(sum[i]);
    }
}

}  // namespace render
