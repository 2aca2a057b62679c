/*
 * Checks the software mixer by asking it for blocks of stereo frames and comparing exact sample
 * values. A clip is added first, which gives a number, and playing that number gives a channel, or
 * -1 when refused. Volume, pause and stop then act on the channel. Each mix call moves the playing
 * channels forward, so the order and size of the blocks in a test decide which samples come next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "render/sound_mixer.h"

namespace {

using render::SoundMixer;
using Samples = std::vector<std::int16_t>;

// `frames` stereo frames of what the mixer plays next, as (left, right) pairs.
Samples Mixed(SoundMixer& mixer, std::size_t frames) {
    Samples out(2 * frames, 123);  // never silence, so unwritten frames show
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(SoundMixer, MixesPlayingClipsIntoStereo) {
    struct Case {
        const char* what;
        std::vector<Samples> clips;  // each played once at full volume
        int clipChannels;
        Samples expected;  // two frames, left and right
    };
    // Sums are clamped, not wrapped: 30000 + 30000 = 60000 becomes 32767, and -32768 twice stays
    // -32768.
    const Case cases[] = {
        {"mono is heard on both sides", {{100, -200}}, 1, {100, 100, -200, -200}},
        {"stereo keeps its sides", {{100, -100, 300, -300}}, 2, {100, -100, 300, -300}},
        {"two clips sum", {{1000, 2000}, {-300, 500}}, 1, {700, 700, 2500, 2500}},
        {"a loud overlap saturates high", {{30000, 20000}, {30000, 20000}}, 1, {32767, 32767, 32767, 32767}},
        {"and low", {{-30000, -32768}, {-30000, -32768}}, 1, {-32768, -32768, -32768, -32768}},
        {"no clip is silence", {}, 1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundMixer mixer;
        // All clips start before anything is mixed, so they overlap from their first frame.
        for (const Samples& clip : c.clips) ASSERT_GE(mixer.Play(mixer.AddClip(clip, c.clipChannels), 1.f, false), 0);
        EXPECT_EQ(Mixed(mixer, 2), c.expected);
    }
}

TEST(SoundMixer, VolumeScalesEachChannelOnItsOwn) {
    SoundMixer mixer;
    const int clip = mixer.AddClip({20000, 20000, 20000, 20000}, 1);
    const int half = mixer.Play(clip, 0.5f, true);
    // Volume 0 keeps the channel playing unheard, so it can be turned up later: 20000 * 0.5 +
    // 20000 * 0.25 = 15000.
    const int quiet = mixer.Play(clip, 0.f, true);
    EXPECT_EQ(Mixed(mixer, 1), (Samples{10000, 10000}));
    mixer.SetVolume(quiet, 0.25f);
    EXPECT_EQ(Mixed(mixer, 1), (Samples{15000, 15000}));
    mixer.SetVolume(half, 7.f);  // beyond full scale is full scale
    // The volume of 7 counts as 1, giving 20000 + 5000 = 25000.
    EXPECT_EQ(Mixed(mixer, 1), (Samples{25000, 25000}));
}

TEST(SoundMixer, AOnceClipEndsAndFreesItsChannelALoopWrapsToItsStart) {
    SoundMixer mixer;
    const int once = mixer.Play(mixer.AddClip({1, 2, 3}, 1), 1.f, false);
    const int loop = mixer.Play(mixer.AddClip({100, 200}, 1), 1.f, true);
    const Samples out = Mixed(mixer, 5);
    // The loop gives 100, 200, 100, 200, 100 while the other clip adds 1, 2, 3 and then nothing,
    // all within one block.
    EXPECT_EQ(out, (Samples{101, 101, 202, 202, 103, 103, 200, 200, 100, 100}));
    EXPECT_FALSE(mixer.Playing(once)) << "ended";
    EXPECT_TRUE(mixer.Playing(loop));
    EXPECT_EQ(mixer.playingChannels(), 1);
    // Over many blocks the loop keeps its place.
    const Samples longer = Mixed(mixer, 1001);
    // Five frames into a loop of two, the next sample is the second one. Index 2000 is the left
    // side of frame 1000, an even number of frames later, so it is 200 again.
    EXPECT_EQ(longer[0], 200) << "goes on where it stood";
    EXPECT_EQ(longer[2000], 200);
}

TEST(SoundMixer, PauseHoldsThePlaceAndStopFreesTheChannel) {
    SoundMixer mixer;
    const int clip = mixer.AddClip({10, 20, 30, 40}, 1);
    const int channel = mixer.Play(clip, 1.f, false);
    EXPECT_EQ(Mixed(mixer, 1), (Samples{10, 10}));
    mixer.SetPaused(channel, true);
    // Three stereo frames of silence, during which the clip must not move on.
    EXPECT_EQ(Mixed(mixer, 3), (Samples(6, 0)));
    EXPECT_TRUE(mixer.Playing(channel)) << "a paused sound is still there";
    mixer.SetPaused(channel, false);
    EXPECT_EQ(Mixed(mixer, 1), (Samples{20, 20})) << "resumes where it paused";
    mixer.Stop(channel);
    EXPECT_FALSE(mixer.Playing(channel));
    EXPECT_EQ(Mixed(mixer, 1), (Samples{0, 0}));
    EXPECT_EQ(mixer.Play(clip, 1.f, false), channel) << "a stopped channel is free again";
}

TEST(SoundMixer, EveryChannelBusyRefusesAndBadNumbersAreIgnored) {
    SoundMixer mixer;
    const int clip = mixer.AddClip({1, 1}, 1);
    // Channels are handed out from 0 upwards, the lowest free one first.
    for (int i = 0; i < SoundMixer::kChannels; ++i) ASSERT_EQ(mixer.Play(clip, 1.f, true), i);
    EXPECT_EQ(mixer.Play(clip, 1.f, true), -1);
    EXPECT_EQ(mixer.Play(clip + 1, 1.f, false), -1) << "no such clip";
    // The numbers just below and just above the valid range; -1 is also what a refused Play
    // returns, so passing it on must do no harm.
    for (int bad : {-1, SoundMixer::kChannels}) {
        mixer.Stop(bad);
        mixer.SetPaused(bad, true);
        mixer.SetVolume(bad, 0.f);
        EXPECT_FALSE(mixer.Playing(bad));
    }
    EXPECT_EQ(mixer.playingChannels(), SoundMixer::kChannels);
    SoundMixer empty;
    // Wrapping to the start of a clip with no samples never makes progress, so the mixer has to
    // end it even though it loops.
    const int nothing = empty.Play(empty.AddClip({}, 1), 1.f, true);
    EXPECT_EQ(Mixed(empty, 2), (Samples(4, 0))) << "an empty looping clip ends instead of spinning";
    EXPECT_FALSE(empty.Playing(nothing));
}

}  // namespace
