#pragma once
#include <cstdint>
#include <vector>

#include "render/synthesized_sound.h"

namespace render {

// 16-bit mono PCM WAV bytes, the form the audio device loads and converts to its own format.
class WavEncoder {
public:
    static std::vector<std::uint8_t> Encode(const SynthesizedSound& sound);
};

}  // namespace render
