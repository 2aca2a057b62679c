#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace render {

// Samples as they are kept for playing: 16-bit, interleaved when there is more than one channel.
struct Pcm16Sound {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

}  // namespace render
