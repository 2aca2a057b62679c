#pragma once
#include <string>
#include <vector>

#include "render/pcm16_sound.h"

namespace render {

// A sound made in code: mono samples in -1..1.
struct SynthesizedSound {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
    bool loop = false;

    float seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.f; }
    // The samples rounded to 16 bits, clamped to full scale.
    Pcm16Sound ToPcm16() const;
};

}  // namespace render
