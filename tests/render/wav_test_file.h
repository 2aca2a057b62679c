#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// Writes a 16-bit PCM WAV file: sounds a player might drop into the game's folders.
void WriteWavFile(const std::string& path, int sampleRate, int channels, const std::vector<std::int16_t>& samples);

}  // namespace testing_support
