/*
 * Plays real clips through the decoder and through VideoPlayer, checking frames, colours, timing
 * and the reports of failure. Decoder tests pull frames one by one, while player tests advance the
 * fixture's clock and watch the target texture, the frame number and the count of end events. The
 * failure cases share one rule: a clip that cannot be played logs one error line and still reaches
 * its end, so code waiting for the end is not left hanging. The ffmpeg command must be available,
 * and the shipped clip is found through BEAR_SOURCE_DIR or else from the current folder.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "desktop_platform/desktop_platform.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_player.h"
#include "support/command_run.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

using namespace engine;

namespace {

// The file of a shared library this process has loaded.
std::string LibraryHolding(void* symbol) {
    // dladdr finds the loaded file that contains an address, so any function of a library is
    // enough to get that library's path.
    Dl_info info{};
    EXPECT_TRUE(dladdr(symbol, &info));
    return info.dli_fname ? info.dli_fname : "";
}

std::string ShippedClip() {
    const char* source = std::getenv("BEAR_SOURCE_DIR");
    return std::string(source ? source : ".") + "/content/video/demo_ad.mp4";
}

// One second of red, then one of blue, 10 frames a second, made with the encoder the clip
// script uses, in another container and codec than the shipped clip.
std::string MakeRedThenBlueClip(const testing_support::TempFolder& folder) {
    // Ten frames of each colour are joined, so frames 0 to 9 are red and 10 to 19 are blue. The
    // tests below count on that boundary.
    const std::string out = folder.File("red_blue.avi");
    const auto run = testing_support::RunCommand(
        "ffmpeg -hide_banner -loglevel error -y -f lavfi -i color=c=red:s=32x24:r=10:d=1 -f lavfi -i "
        "color=c=blue:s=32x24:r=10:d=1 -filter_complex '[0][1]concat=n=2:v=1' -c:v mpeg4 -q:v 2 " +
        out + " 2>&1");
    // An ASSERT cannot be used in a function that returns a value. A failed run is recorded here,
    // and the path is returned all the same.
    EXPECT_EQ(run.status, 0) << run.out;
    return out;
}

struct Rgb {
    int r, g, b;
};
// A pixel to check in one frame. Frames count from 0 in the order the decoder gives them.
struct Probe {
    int frame, x, y;
    Rgb expected;
};

void ExpectNear(const Texture::Pixel& p, Rgb c, const std::string& where) {
    // Lossy codecs move colours a little; a wrong frame or channel order moves them a lot.
    constexpr int kTolerance = 24;
    EXPECT_NEAR(p.r, c.r, kTolerance) << where;
    EXPECT_NEAR(p.g, c.g, kTolerance) << where;
    EXPECT_NEAR(p.b, c.b, kTolerance) << where;
    // Exact, unlike the colours: these clips carry no transparency, so every pixel must come out
    // opaque.
    EXPECT_EQ(p.a, 255) << where;
}

}  // namespace

TEST(VideoDecoding, DecodesEveryFrameOfTheShippedAndAMadeClip) {
    testing_support::TempFolder folder;
    struct Case {
        std::string path;
        int frames, width, height;
        double duration;
        std::vector<Probe> probes;
    };
    // The rows hold path, frames, width, height, length and probes. The shipped clip's 144 frames
    // over 6 seconds make 24 a second. Probing one point at frames 0 and 100 shows that the
    // picture really moves.
    const std::vector<Case> cases = {
        // Sky at the top, sea at the bottom; by frame 100 the orange boat has rowed to x 68..128.
        {ShippedClip(), 144, 270, 480, 6.0,
         {{0, 10, 10, {0x8f, 0xd3, 0xff}}, {0, 10, 440, {0x1f, 0x6f, 0xb2}}, {100, 100, 305, {0xe8, 0x74, 0x2a}},
          {0, 100, 305, {0x1f, 0x6f, 0xb2}}}},
        {MakeRedThenBlueClip(folder), 20, 32, 24, 2.0,
         {{0, 16, 12, {255, 0, 0}}, {9, 16, 12, {255, 0, 0}}, {10, 16, 12, {0, 0, 255}}, {19, 4, 4, {0, 0, 255}}}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto decoder = OpenVideoDecoder(c.path, error);
        ASSERT_TRUE(decoder) << c.path << ": " << error;
        EXPECT_EQ(decoder->width(), c.width);
        EXPECT_EQ(decoder->height(), c.height);
        // At 10 frames a second one frame lasts 0.1 s, so the length may be off by about one
        // frame.
        EXPECT_NEAR(decoder->duration(), c.duration, 0.11) << c.path;
        Texture frame;
        // Starting below zero lets a first frame at time 0 pass the strictly rising check.
        double seconds = -1.0, previous = -1.0;
        int count = 0;
        // NextFrame returns false at the end and on failure alike. Only the error text, checked
        // after the loop, tells the two apart.
        while (decoder->NextFrame(frame, seconds, error)) {
            EXPECT_GT(seconds, previous) << c.path << " frame " << count;
            previous = seconds;
            for (const Probe& p : c.probes)
                if (p.frame == count)
                    ExpectNear(frame.At(p.x, p.y), p.expected, c.path + " frame " + std::to_string(count));
            ++count;
        }
        EXPECT_EQ(error, "") << c.path;
        EXPECT_EQ(count, c.frames) << c.path;
        // The texture still holds the last frame here, so its size can be checked after the loop,
        // at four bytes a pixel.
        EXPECT_EQ(frame.width, c.width);
        EXPECT_EQ(frame.rgba.size(), static_cast<std::size_t>(c.width) * c.height * 4);
    }
}

class VideoPlayerDecodingTest : public testing_support::EngineTest {
protected:
    // Makes a new player and leaves earlier ones in the scene. All of them add to the same ends
    // counter, so a test that makes several must reset it before each. Starting on creation is
    // turned off so that nothing plays before the listener is attached.
    VideoPlayer* NewPlayer(const std::string& path) {
        player = SceneObject::Create("player")->AddComponent<VideoPlayer>();
        player->playOnCreate = false;
        player->clip = std::make_shared<VideoClip>("clip", 0.0, path);
        player->loopPointReached.Add([this](VideoPlayer*) { ++ends; });
        return player;
    }
    VideoPlayer* player = nullptr;
    int ends = 0;
};

TEST_F(VideoPlayerDecodingTest, ShowsEachFrameWhenItsTimeComesOnTheUnscaledClockAndEndsOnce) {
    testing_support::TempFolder folder;
    NewPlayer(MakeRedThenBlueClip(folder));
    Time::SetTimeScale(0.f);  // a paused game still plays its ads
    player->Play();
    ASSERT_TRUE(player->isPlaying());
    ASSERT_TRUE(player->targetTexture);
    EXPECT_NEAR(player->length(), 2.0, 0.11);
    EXPECT_EQ(player->frame(), 0);
    ExpectNear(player->targetTexture->At(3, 3), {255, 0, 0}, "at the start");
    // Kept to show later that the texture was written again, which the version number tells
    // without comparing pixels.
    const long long shownVersion = player->targetTexture->version;
    RunSeconds(1.5);
    // 1.5 s at 10 frames a second is frame 15, in the blue half.
    EXPECT_EQ(player->frame(), 15);
    EXPECT_GT(player->targetTexture->version, shownVersion);
    ExpectNear(player->targetTexture->At(3, 3), {0, 0, 255}, "at 1.5 s");
    // This takes the clock to 2.5 s, past the clip's 2 s: playing has stopped and the last frame,
    // 19, stays.
    RunSeconds(1.0);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->frame(), 19);
    // Time goes on after the end so that a repeated end event would show in the count.
    RunSeconds(1.0);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(LinesOf(LogType::Error).empty());
}

TEST_F(VideoPlayerDecodingTest, AFileThatDoesNotDecodeLogsOneErrorLineAndStillReachesTheEnd) {
    testing_support::TempFolder folder;
    std::ifstream in(ShippedClip(), std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Makes sure the two cuts below differ: half the file is then over 2000 bytes, against 200 for
    // the other.
    ASSERT_GT(whole.size(), 4000u);
    struct Case {
        std::string name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"cut_in_frames.mp4", whole.substr(0, whole.size() / 2)},  // the index is whole, frames are missing
        {"cut_in_header.mp4", whole.substr(0, 200)},
        {"text.mp4", "not a video at all\n"},
        {"empty.mp4", ""},
    };
    for (const Case& c : cases) {
        const std::string path = folder.File(c.name);
        std::ofstream(path, std::ios::binary) << c.bytes;
        // Log lines and the counter belong to the fixture, so both start afresh for each file.
        logLines.clear();
        ends = 0;
        NewPlayer(path);
        player->Play();
        // Longer than the whole 6 s clip, so a file that plays for a while before it breaks also
        // has time to reach its end.
        RunSeconds(8.0);
        EXPECT_FALSE(player->isPlaying()) << c.name;
        EXPECT_EQ(ends, 1) << c.name;
        const auto errors = LinesOf(LogType::Error);
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_NE(errors[0].find(c.name), std::string::npos) << errors[0];
    }
    // A missing file too.
    logLines.clear();
    ends = 0;
    NewPlayer(folder.File("missing.mp4"))->Play();
    // A missing file fails on opening, so the end comes within two frames and no playing time is
    // needed.
    RunFrames(2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(LinesOf(LogType::Error).size(), 1u);
}

// The game loads the decoder on its first clip. Without a usable module beside it, every clip
// fails with one line saying what is wrong with the module, and still reaches its end.
TEST_F(VideoPlayerDecodingTest, AMissingOrBrokenVideoModuleFailsEachClipWithOneLineNamingIt) {
    testing_support::TempFolder folder;
    const std::string notALibrary = folder.File("text.so");
    std::ofstream(notALibrary) << "not a library\n";
    struct Case {
        std::string module, says;
    };
    // Three different failures: no file, a file that is not a library, and a real library (the one
    // holding strlen) that is not a video module.
    const std::vector<Case> cases = {
        {folder.File("missing.so"), "is missing"},
        {notALibrary, "cannot be loaded"},
        {LibraryHolding(reinterpret_cast<void*>(&std::strlen)), "is not a video module"},
    };
    // A copy, because the loop replaces the installed platform. It is put back after the loop for
    // the last check and for later tests in this process.
    const Platform installed = *InstalledPlatform();
    for (const Case& c : cases) {
        InstallPlatform(desktop_platform::DesktopPlatform({c.module}));
        // The second clip shows that the failure is reported for each clip and not just the first
        // time the module is tried.
        for (int clip = 0; clip < 2; ++clip) {
            logLines.clear();
            ends = 0;
            NewPlayer(ShippedClip())->Play();
            RunFrames(2);
            EXPECT_FALSE(player->isPlaying()) << c.module;
            EXPECT_EQ(ends, 1) << c.module;
            const auto errors = LinesOf(LogType::Error);
            ASSERT_EQ(errors.size(), 1u) << c.module;
            EXPECT_NE(errors[0].find(c.module + " " + c.says), std::string::npos) << errors[0];
        }
    }
    InstallPlatform(installed);
    // With the working platform back, a clip must play at once: the earlier failures must not be
    // remembered beyond the platform that had them.
    NewPlayer(ShippedClip())->Play();
    EXPECT_TRUE(player->isPlaying()) << "the module the build makes plays the clip";
}

