#include "render/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace render {

namespace {

constexpr float kTwoPi = 6.2831853f;

// Small deterministic noise source, so every run sounds the same.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ & 0xFFFFFF) / 8388608.f - 1.f;
    }

private:
    std::uint32_t state_;
};

constexpr std::size_t SamplesIn(float seconds) { return static_cast<std::size_t>(seconds * SoundSynth::kSampleRate); }

// Lengths in seconds, shared by the making and the recipes.
constexpr float kPickSeconds = 0.09f;
constexpr float kDropSeconds = 0.22f;
constexpr float kPathFoundSeconds = 0.6f;
constexpr float kJumpSeconds = 0.2f;
constexpr float kLongJumpSeconds = 0.4f;
constexpr float kConfettiSeconds = 0.9f;
// The ambience is made this long, then its tail is cross-faded into its head.
constexpr float kAmbienceMadeSeconds = 6.f;
constexpr float kAmbienceSeamSeconds = 0.5f;

SynthesizedSound Make(const char* name, float seconds) {
    SynthesizedSound s;
    s.name = name;
    s.sampleRate = SoundSynth::kSampleRate;
    s.samples.assign(SamplesIn(seconds), 0.f);
    return s;
}

// A tone gliding from f0 to f1 with a quick attack and an exponential decay, mixed in at `start`.
void AddGlide(SynthesizedSound& s, float start, float length, float f0, float f1, float gain, float decay) {
    const int rate = s.sampleRate;
    const size_t from = static_cast<size_t>(start * rate);
    const size_t count = static_cast<size_t>(length * rate);
    float phase = 0.f;
    for (size_t i = 0; i < count && from + i < s.samples.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float u = t / length;
        const float f = f0 + (f1 - f0) * u;
        phase += kTwoPi * f / rate;
        const float attack = std::min(1.f, t / 0.005f);
        const float release = std::min(1.f, (length - t) / 0.01f);
        const float env = attack * release * std::exp(-decay * t);
        // A touch of the second harmonic keeps small speakers from losing the tone.
        s.samples[from + i] += gain * env * (std::sin(phase) + 0.25f * std::sin(2.f * phase));
    }
}

void Normalise(SynthesizedSound& s, float peak) {
    float m = 0.f;
    for (float v : s.samples) m = std::max(m, std::fabs(v));
    if (m <= 0.f) return;
    for (float& v : s.samples) v *= peak / m;
}

// One tone over the whole sound.
SynthesizedSound Glide(const char* name, float seconds, float f0, float f1, float decay, float peak) {
    SynthesizedSound s = Make(name, seconds);
    AddGlide(s, 0.f, seconds, f0, f1, 1.f, decay);
    Normalise(s, peak);
    return s;
}

}  // namespace

SynthesizedSound SoundSynth::Pick() { return Glide("pick", kPickSeconds, 620.f, 940.f, 30.f, 0.6f); }

SynthesizedSound SoundSynth::Drop() {
    SynthesizedSound s = Glide("drop", kDropSeconds, 260.f, 95.f, 18.f, 1.f);
    // A short splash of low-passed noise on top of the thud.
    Noise noise(7);
    float low = 0.f;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const float t = static_cast<float>(i) / s.sampleRate;
        low += 0.2f * (noise.Next() - low);
        s.samples[i] += 0.5f * low * std::exp(-25.f * t);
    }
    Normalise(s, 0.7f);
    return s;
}

SynthesizedSound SoundSynth::PathFound() {
    SynthesizedSound s = Make("pathFound", kPathFoundSeconds);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int i = 0; i < 4; ++i) AddGlide(s, 0.1f * i, 0.6f - 0.1f * i, notes[i], notes[i], 0.5f, 6.f);
    Normalise(s, 0.6f);
    return s;
}

SynthesizedSound SoundSynth::Jump() { return Glide("jump", kJumpSeconds, 320.f, 720.f, 8.f, 0.5f); }

SynthesizedSound SoundSynth::LongJump() {
    SynthesizedSound s = Make("longJump", kLongJumpSeconds);
    AddGlide(s, 0.f, 0.25f, 280.f, 820.f, 1.f, 4.f);
    AddGlide(s, 0.25f, 0.15f, 820.f, 520.f, 0.6f, 12.f);
    Normalise(s, 0.5f);
    return s;
}

SynthesizedSound SoundSynth::Confetti() {
    SynthesizedSound s = Make("confetti", kConfettiSeconds);
    // A pop, then a scatter of bright little chimes.
    Noise noise(99);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const float t = static_cast<float>(i) / s.sampleRate;
        s.samples[i] += 0.8f * noise.Next() * std::exp(-60.f * t);
    }
    Noise pick(5);
    for (int i = 0; i < 12; ++i) {
        const float at = 0.05f + 0.06f * i;
        const float f = 1400.f + 900.f * (pick.Next() + 1.f);
        AddGlide(s, at, 0.15f, f, f * 1.02f, 0.35f, 25.f);
    }
    Normalise(s, 0.55f);
    return s;
}

SynthesizedSound SoundSynth::Ambience() {
    SynthesizedSound s = Make("ambience", kAmbienceMadeSeconds);
    s.loop = true;
    // Waves: low-passed noise swelling twice per loop; a quiet pad underneath. Every
    // modulation completes whole cycles over the loop so the seam is not heard.
    Noise noise(2024);
    float low = 0.f, lower = 0.f;
    const size_t n = s.samples.size();
    for (size_t i = 0; i < n; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(n);
        low += 0.03f * (noise.Next() - low);
        lower += 0.03f * (low - lower);
        const float swell = 0.55f + 0.45f * std::sin(kTwoPi * 2.f * u);
        const float t = static_cast<float>(i) / s.sampleRate;
        const float pad = 0.05f * std::sin(kTwoPi * 110.f * t) + 0.03f * std::sin(kTwoPi * 165.f * t);
        s.samples[i] = 6.f * lower * swell + pad * (0.7f + 0.3f * std::sin(kTwoPi * u));
    }
    // Noise does not repeat by itself: cross-fade the tail into the head.
    const size_t fade = SamplesIn(kAmbienceSeamSeconds);
    for (size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        s.samples[i] = s.samples[i] * w + s.samples[n - fade + i] * (1.f - w);
    }
    s.samples.resize(n - fade);
    Normalise(s, 0.25f);
    return s;
}

std::span<const SoundRecipe> SoundSynth::Recipes() {
    static constexpr SoundRecipe kRecipes[] = {
        {"pick", SamplesIn(kPickSeconds), false, &SoundSynth::Pick},
        {"drop", SamplesIn(kDropSeconds), false, &SoundSynth::Drop},
        {"pathFound", SamplesIn(kPathFoundSeconds), false, &SoundSynth::PathFound},
        {"jump", SamplesIn(kJumpSeconds), false, &SoundSynth::Jump},
        {"longJump", SamplesIn(kLongJumpSeconds), false, &SoundSynth::LongJump},
        {"confetti", SamplesIn(kConfettiSeconds), false, &SoundSynth::Confetti},
        {"ambience", SamplesIn(kAmbienceMadeSeconds) - SamplesIn(kAmbienceSeamSeconds), true, &SoundSynth::Ambience},
    };
    return kRecipes;
}

}  // namespace render
