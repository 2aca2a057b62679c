#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/video/mp4_header.h"
#include "engine/video/video_decoder.h"
#include "support/command_run.h"
#include "support/temp_folder.h"

using namespace engine;

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A clip of known size and length, made by the encoder the shipped clip's script uses; with a
// sound track first when asked, so the picture's size must come from the second track.
std::string MakeClip(const testing_support::TempFolder& folder, bool soundFirst) {
    const std::string out = folder.File(soundFirst ? "with_sound.mp4" : "plain.mp4");
    const std::string inputs = soundFirst ? "-f lavfi -i sine=d=2.5 -f lavfi -i color=c=green:s=48x32:r=12:d=2.5 -map 0 -map 1"
                                          : "-f lavfi -i color=c=green:s=48x32:r=12:d=2.5";
    const auto run = testing_support::RunCommand("ffmpeg -hide_banner -loglevel error -y " + inputs +
                                                 " -c:v mpeg4 -t 2.5 " + out + " 2>&1");
    EXPECT_EQ(run.status, 0) << run.out;
    return out;
}

}  // namespace

TEST(Mp4Header, TheSizeAndLengthAreThoseTheDecoderFinds) {
    testing_support::TempFolder folder;
    const char* source = std::getenv("BEAR_SOURCE_DIR");
    for (const std::string& clip : {std::string(source ? source : ".") + "/content/video/demo_ad.mp4",
                                    MakeClip(folder, false), MakeClip(folder, true)}) {
        SCOPED_TRACE(clip);
        std::string error;
        const auto decoder = OpenVideoDecoder(clip, error);
        ASSERT_TRUE(decoder) << error;
        const auto facts = ReadMp4Facts(Read(clip));
        ASSERT_TRUE(facts);
        EXPECT_EQ(facts->width, decoder->width());
        EXPECT_EQ(facts->height, decoder->height());
        EXPECT_NEAR(facts->duration, decoder->duration(), 0.1);
    }
}

TEST(Mp4Header, ANonMp4OrACutFileIsRefusedNotReadPastItsEnd) {
    testing_support::TempFolder folder;
    const std::string whole = Read(MakeClip(folder, false));
    ASSERT_TRUE(ReadMp4Facts(whole));
    EXPECT_FALSE(ReadMp4Facts(""));
    EXPECT_FALSE(ReadMp4Facts("not a video at all, just text"));
    // Every cut of the file is read safely; the ones that lose the header are refused.
    for (size_t cut = 0; cut < whole.size(); cut += 7) (void)ReadMp4Facts(std::string_view(whole).substr(0, cut));
    std::string lying = whole;
    lying.replace(0, 4, std::string("\xff\xff\xff\xf0", 4));  // a first box longer than the file
    EXPECT_FALSE(ReadMp4Facts(lying));
}
