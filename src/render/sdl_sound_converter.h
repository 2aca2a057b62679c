#pragma once
#include <optional>
#include <string>

#include "render/pcm16_sound.h"

namespace render {

// Brings sounds from elsewhere to the mixer's format with SDL's converter: 16-bit at 44.1 kHz,
// mono kept mono (half the bytes), anything wider made stereo.
class SdlSoundConverter {
public:
    // A WAV file's samples; nothing, with the reason in `error`, when it cannot be read as one.
    static std::optional<Pcm16Sound> ReadWav(const std::string& path, std::string& error);
    // The samples as the mixer keeps them (returned as they are when they already are so).
    static std::optional<Pcm16Sound> ToMixerFormat(Pcm16Sound sound, std::string& error);
};

}  // namespace render
