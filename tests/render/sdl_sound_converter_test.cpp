/*
 * Checks the conversion of sounds to the mixer's format: 16-bit samples at 44100 Hz, with the
 * channel count kept. WAV files written to a temporary folder go through the reader, and samples
 * made in memory go through the direct conversion. Either way a failure gives an empty result, and
 * the reader also fills in the error text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "render/sdl_sound_converter.h"
#include "support/temp_folder.h"
#include "wav_test_file.h"

namespace {

using render::Pcm16Sound;
using render::SdlSoundConverter;

// Climbs from 0 to 9990 in steps of 10 and starts over, which stays within 16 bits for any count.
std::vector<std::int16_t> Ramp(std::size_t count) {
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) samples[i] = static_cast<std::int16_t>(i % 1000 * 10);
    return samples;
}

TEST(SdlSoundConverter, ReadsWavFilesAtTheMixersRateKeepingMonoMono) {
    struct Case {
        int rate, channels;
        std::size_t frames;
        int expectedChannels;
        std::size_t expectedFrames;
    };
    // Halving the rate doubles the frames needed, so 2205 at 22050 Hz become 4410, and 1000 at
    // 11025 Hz become 4000.
    for (const Case& c : {Case{44100, 1, 4410, 1, 4410}, Case{22050, 2, 2205, 2, 4410}, Case{11025, 1, 1000, 1, 4000}}) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channels");
        testing_support::TempFolder folder;
        const auto samples = Ramp(c.frames * static_cast<std::size_t>(c.channels));
        testing_support::WriteWavFile(folder.File("cue.wav"), c.rate, c.channels, samples);
        std::string error;
        const auto sound = SdlSoundConverter::ReadWav(folder.File("cue.wav"), error);
        ASSERT_TRUE(sound) << error;
        EXPECT_EQ(sound->sampleRate, 44100);
        EXPECT_EQ(sound->channels, c.expectedChannels);
        // Resampling may gain or lose a few frames at the ends, so 1% is allowed, such as 40
        // frames in 4000.
        EXPECT_NEAR(static_cast<double>(sound->frames()), static_cast<double>(c.expectedFrames), 0.01 * c.expectedFrames);
        EXPECT_EQ(sound->samples.size(), sound->frames() * static_cast<std::size_t>(sound->channels));
        if (c.rate == 44100) {
            EXPECT_EQ(sound->samples, samples) << "already the mixer's format: unchanged";
        }
    }
}

TEST(SdlSoundConverter, RefusesWhatIsNotAWavFileWithAReason) {
    testing_support::TempFolder folder;
    std::ofstream(folder.File("notes.ogg")) << "OggS, or so it claims";
    // The length is given because the text holds zero bytes, and without it the string would end
    // at the first one.
    const std::string cut("RIFF\x24\0\0\0WAVEfmt ", 16);  // a header cut short
    std::ofstream(folder.File("cut.wav"), std::ios::binary) << cut;
    for (const char* name : {"notes.ogg", "cut.wav", "absent.wav"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(SdlSoundConverter::ReadWav(folder.File(name), error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(SdlSoundConverter, BringsSamplesMadeAtAnotherRateToTheMixers) {
    Pcm16Sound made;
    made.sampleRate = 22050;
    made.samples = Ramp(2205);
    std::string error;
    const auto sound = SdlSoundConverter::ToMixerFormat(made, error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->sampleRate, 44100);
    EXPECT_EQ(sound->channels, 1);
    EXPECT_NEAR(static_cast<double>(sound->frames()), 4410., 44.);
    // Only the channel count differs from the sound that just converted, so it alone must cause
    // the refusal.
    Pcm16Sound broken = made;
    broken.channels = 0;
    EXPECT_FALSE(SdlSoundConverter::ToMixerFormat(broken, error));
}

}  // namespace
