/*
 * Turns WAV files and sounds held in memory into 16-bit samples at the mixer's rate. Both public
 * methods end in Convert, except that a sound already in that format is passed through untouched.
 * A failure returns nothing and leaves the reason in `error`.
 */
#include "render/sdl_sound_converter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "render/sound_mixer.h"

namespace render {

namespace {

// Runs whole samples of any format SDL reads through its converter into the mixer's format.
std::optional<Pcm16Sound> Convert(SDL_AudioFormat format, int channels, int rate, const void* bytes, std::size_t size,
                                  std::string& error) {
    // SDL takes the channel count as a Uint8, so a count over 255 would wrap to a wrong one.
    if (channels <= 0 || channels > 255 || rate <= 0) {
        error = "no channels or no sample rate";
        return std::nullopt;
    }
    Pcm16Sound out;
    out.sampleRate = SoundMixer::kSampleRate;
    out.channels = channels == 1 ? 1 : 2;
    SDL_AudioCVT cvt;
    // Only a negative result is a failure; 0 means no conversion is needed, and SDL_ConvertAudio
    // then leaves the bytes as they are.
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                          static_cast<Uint8>(out.channels), out.sampleRate) < 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // Keeps size times len_mult within an int, which SDL uses for its lengths. With a len_mult of
    // 4 the limit is 536870911 bytes.
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max() / std::max(cvt.len_mult, 1))) {
        error = "too long to play from memory";
        return std::nullopt;
    }
    // The converter works in place, in a buffer as large as its longest step needs.
    cvt.len = static_cast<int>(size);
    std::vector<Uint8> buffer(size * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(buffer.data(), bytes, size);
    cvt.buf = buffer.data();
    if (SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // len_cvt is in bytes, and the division drops an unfinished frame: 4102 bytes of stereo are
    // 1025 frames, so 2050 samples.
    const std::size_t frames = static_cast<std::size_t>(cvt.len_cvt) / (sizeof(std::int16_t) * out.channels);
    out.samples.resize(frames * static_cast<std::size_t>(out.channels));
    std::memcpy(out.samples.data(), buffer.data(), out.samples.size() * sizeof(std::int16_t));
    return out;
}

}  // namespace

std::optional<Pcm16Sound> SdlSoundConverter::ReadWav(const std::string& path, std::string& error) {
    SDL_AudioSpec fileFormat{};
    Uint8* bytes = nullptr;
    Uint32 size = 0;
    // The 1 makes SDL close the file stream itself.
    if (!SDL_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1, &fileFormat, &bytes, &size)) {
        error = SDL_GetError();
        return std::nullopt;
    }
    auto sound = Convert(fileFormat.format, fileFormat.channels, fileFormat.freq, bytes, size, error);
    // Convert has copied what it needs, so SDL's buffer is freed whether it succeeded or not.
    SDL_FreeWAV(bytes);
    return sound;
}

std::optional<Pcm16Sound> SdlSoundConverter::ToMixerFormat(Pcm16Sound sound, std::string& error) {
    if (sound.sampleRate == SoundMixer::kSampleRate && (sound.channels == 1 || sound.channels == 2)) return sound;
    return Convert(AUDIO_S16SYS, sound.channels, sound.sampleRate, sound.samples.data(),
                   sound.samples.size() * sizeof(std::int16_t), error);
}

}  // namespace render
