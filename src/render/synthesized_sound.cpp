/*
 * Converts float samples to 16-bit mono at the same rate: 0.5 becomes 16384.
 */
#include "render/synthesized_sound.h"

#include <algorithm>
#include <cmath>

namespace render {

Pcm16Sound SynthesizedSound::ToPcm16() const {
    Pcm16Sound pcm;
    pcm.sampleRate = sampleRate;
    pcm.channels = 1;
    pcm.samples.resize(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.samples.begin(), [](float v) {
        // Clamping lets NaN through and lround has no defined result for it, so it becomes
        // silence.
        if (std::isnan(v)) return std::int16_t{0};
        return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
    });
    return pcm;
}

}  // namespace render
