/*
 * Checks the generated game sounds and their conversion to 16 bits. Each recipe states a name, a
 * sample count and whether it loops, and the sound it makes has to agree, since the recipe is
 * relied on without making the sound. Further tests look at how sounds end, how the loop joins and
 * whether repeated runs match.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "render/sound_synth.h"

namespace {

using render::SoundRecipe;
using render::SoundSynth;
using render::SynthesizedSound;

float Peak(const SynthesizedSound& s) {
    float m = 0.f;
    // A NaN never compares as larger, so it would go unnoticed here; the test below checks for
    // finite samples separately.
    for (float v : s.samples) m = std::max(m, std::fabs(v));
    return m;
}

TEST(SoundSynth, MakesEveryGameSoundAudibleInRangeAndAsLongAsItsRecipeSays) {
    std::set<std::string> names;
    for (const SoundRecipe& recipe : SoundSynth::Recipes()) {
        SCOPED_TRACE(recipe.name);
        const SynthesizedSound s = recipe.make();
        names.insert(s.name);
        EXPECT_EQ(s.name, recipe.name);
        EXPECT_EQ(s.samples.size(), recipe.sampleCount) << "a clip's length is set from the recipe";
        EXPECT_EQ(s.loop, recipe.loop);
        EXPECT_EQ(s.sampleRate, SoundSynth::kSampleRate);
        EXPECT_GT(s.seconds(), 0.05f);
        EXPECT_GT(Peak(s), 0.1f);
        EXPECT_LE(Peak(s), 1.f);
        for (float v : s.samples) ASSERT_TRUE(std::isfinite(v));
        EXPECT_EQ(s.loop, s.name == "ambience");
    }
    EXPECT_EQ(names, (std::set<std::string>{"pick", "drop", "pathFound", "jump", "longJump", "confetti", "ambience"}));
}

TEST(SoundSynth, EffectsFadeOutInsteadOfClicking) {
    for (const SoundRecipe& recipe : SoundSynth::Recipes()) {
        // A loop runs on into its own start, so its last sample need not be near silence.
        if (recipe.loop) continue;
        SCOPED_TRACE(recipe.name);
        EXPECT_LT(std::fabs(recipe.make().samples.back()), 0.02f);
    }
}

TEST(SoundSynth, AmbienceLoopsWithoutAJump) {
    const SynthesizedSound s = SoundSynth::Ambience();
    // The step across the seam is no bigger than the steps inside the sound.
    float largestStep = 0.f;
    for (size_t i = 1; i < s.samples.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(s.samples[i] - s.samples[i - 1]));
    EXPECT_LE(std::fabs(s.samples.front() - s.samples.back()), largestStep * 1.5f);
    EXPECT_LT(Peak(s), 0.3f) << "ambience must stay soft under the effects";
}

TEST(SoundSynth, SameSoundEveryRun) {
    // The samples must match exactly, so any noise in a sound has to start from the same state on
    // each call.
    EXPECT_EQ(SoundSynth::Confetti().samples, SoundSynth::Confetti().samples);
    EXPECT_EQ(SoundSynth::Ambience().samples, SoundSynth::Ambience().samples);
}

TEST(SynthesizedSound, RoundsTo16BitsClampedToFullScale) {
    SynthesizedSound s;
    s.sampleRate = 22050;
    s.samples = {0.f, 1.f, -1.f, 2.f, -3.f, 0.5f, -0.25f, NAN};
    const render::Pcm16Sound pcm = s.ToPcm16();
    EXPECT_EQ(pcm.sampleRate, 22050);
    EXPECT_EQ(pcm.channels, 1);
    // Full scale is 32767 on both sides, so -1 gives -32767. Halves round away from zero: 0.5 *
    // 32767 = 16383.5 becomes 16384. Values beyond 1 are clamped, and NaN becomes silence.
    EXPECT_EQ(pcm.samples, (std::vector<std::int16_t>{0, 32767, -32767, 32767, -32767, 16384, -8192, 0}));
}

}  // namespace
