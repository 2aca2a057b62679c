/*
 * Checks the game's generated sounds as raw samples and the WAV bytes made from such samples. The
 * synth tests go over the finished sounds for level, ending, loop seam and repeatability; the
 * encoder test builds its own five samples and reads the header and data back byte by byte. No
 * audio device takes part.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "render/sound_synth.h"
#include "render/wav_encoder.h"

namespace {

using render::SoundSynth;
using render::SynthesizedSound;

// The largest distance from zero on either side; a sound without samples gives 0 and so fails as
// inaudible.
float Peak(const SynthesizedSound& s) {
    float m = 0.f;
    for (float v : s.samples) m = std::max(m, std::fabs(v));
    return m;
}

TEST(SoundSynth, MakesEveryGameSoundAudibleAndInRange) {
    const auto all = SoundSynth::All();
    std::set<std::string> names;
    for (const auto& s : all) {
        SCOPED_TRACE(s.name);
        names.insert(s.name);
        EXPECT_EQ(s.sampleRate, SoundSynth::kSampleRate);
        EXPECT_GT(s.seconds(), 0.05f);
        EXPECT_GT(Peak(s), 0.1f);
        EXPECT_LE(Peak(s), 1.f);
        // Needed besides the peak, because std::max in Peak keeps its old value when compared with
        // NaN and would hide it.
        for (float v : s.samples) ASSERT_TRUE(std::isfinite(v));
        EXPECT_EQ(s.loop, s.name == "ambience");
    }
    // Compares the whole set, so a missing name fails and so does an extra one.
    EXPECT_EQ(names, (std::set<std::string>{"pick", "drop", "pathFound", "jump", "longJump", "confetti", "ambience"}));
}

TEST(SoundSynth, EffectsFadeOutInsteadOfClicking) {
    for (const auto& s : SoundSynth::All()) {
        if (s.loop) continue;
        SCOPED_TRACE(s.name);
        EXPECT_LT(std::fabs(s.samples.back()), 0.02f);
    }
}

TEST(SoundSynth, AmbienceLoopsWithoutAJump) {
    const SynthesizedSound s = SoundSynth::Ambience();
    // The step across the seam is no bigger than the steps inside the sound.
    float largestStep = 0.f;
    for (size_t i = 1; i < s.samples.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(s.samples[i] - s.samples[i - 1]));
    // When looped, the last sample is followed by the first, so that step is measured like the
    // others, with half as much again allowed.
    EXPECT_LE(std::fabs(s.samples.front() - s.samples.back()), largestStep * 1.5f);
    EXPECT_LT(Peak(s), 0.3f) << "ambience must stay soft under the effects";
}

TEST(SoundSynth, SameSoundEveryRun) {
    // Exact equality of two separate runs: any unseeded randomness would show.
    EXPECT_EQ(SoundSynth::Confetti().samples, SoundSynth::Confetti().samples);
    EXPECT_EQ(SoundSynth::Ambience().samples, SoundSynth::Ambience().samples);
}

TEST(WavEncoder, WritesAMonoPcmHeaderAndClampedSamples) {
    SynthesizedSound s;
    s.sampleRate = 22050;
    // The last two samples lie outside -1 to 1 to exercise the clamping.
    s.samples = {0.f, 1.f, -1.f, 2.f, -3.f};
    const auto wav = render::WavEncoder::Encode(s);
    // A header of 44 bytes, then five samples of two bytes each.
    ASSERT_EQ(wav.size(), 44u + 10u);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVE", 4), 0);
    // WAV numbers are little-endian, so they are put together low byte first, whatever the
    // machine's own order.
    auto u16 = [&](size_t at) { return wav[at] | (wav[at + 1] << 8); };
    auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
    // The RIFF size leaves out the first 8 bytes of the file: 54 - 8 = 46.
    EXPECT_EQ(u32(4), 36u + 10u);
    EXPECT_EQ(u16(20), 1);  // PCM
    EXPECT_EQ(u16(22), 1);  // mono
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(u32(40), 10u);
    // The cast to a signed 16-bit value brings back the sign that u16 drops.
    auto sample = [&](int i) { return static_cast<std::int16_t>(u16(44 + 2 * i)); };
    EXPECT_EQ(sample(0), 0);
    EXPECT_EQ(sample(1), 32767);
    // Full scale is 32767 on both sides, so -32768 is not used even for the clamped -3.
    EXPECT_EQ(sample(2), -32767);
    EXPECT_EQ(sample(3), 32767);
    EXPECT_EQ(sample(4), -32767);
}

}  // namespace
