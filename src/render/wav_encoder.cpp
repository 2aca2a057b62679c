#include "render/wav_encoder.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {
void Put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Byte by byte: GCC 12 misreads a ranged insert into reserved space as an overflow.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
}  // namespace

std::vector<std::uint8_t> WavEncoder::Encode(const SynthesizedSound& sound) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    const std::uint32_t rate = static_cast<std::uint32_t>(sound.sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    Put(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put(out, 16, 4);
    Put(out, 1, 2);         // PCM
    Put(out, 1, 2);         // mono
    Put(out, rate, 4);
    Put(out, rate * 2, 4);  // bytes per second
    Put(out, 2, 2);         // block align
    Put(out, 16, 2);        // bits per sample
    PutTag(out, "data");
    Put(out, dataBytes, 4);
    for (float v : sound.samples) {
        const float c = std::clamp(v, -1.f, 1.f);
        const auto q = static_cast<std::int16_t>(std::lround(c * 32767.f));
        Put(out, static_cast<std::uint16_t>(q), 2);
    }
    return out;
}

}  // namespace render
