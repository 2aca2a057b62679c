#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>

#include "engine/log/stack_trace.h"
#include "engine/net/http_client.h"
#include "engine/platform/platform.h"
#include "engine/video/video_decoder.h"
#include "engine/scene/scene_object.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_player.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Each test installs what it needs and leaves the process's platform as it found it.
class PlatformTest : public testing::Test {
protected:
    void TearDown() override { InstallPlatform(std::move(before_)); }
    Platform before_ = *InstalledPlatform();
};

TEST_F(PlatformTest, WithNothingInstalledEachPartFailsAndSaysSo) {
    InstallPlatform({});
    const auto client = MakeHttpClient();
    ASSERT_TRUE(client);
    for (const HttpResponse& answer : {client->Get("http://127.0.0.1:1/", std::chrono::milliseconds(100)),
                                       client->PostJson("http://127.0.0.1:1/", "{}", std::chrono::milliseconds(100))}) {
        EXPECT_FALSE(answer.succeeded());
        EXPECT_NE(answer.error.find("no HTTP is available"), std::string::npos) << answer.error;
    }
    std::string error;
    EXPECT_FALSE(OpenVideoDecoder("clip.mp4", error));
    EXPECT_NE(error.find("no video decoder"), std::string::npos) << error;
}

TEST_F(PlatformTest, WithNothingInstalledATraceKeepsItsAddresses) {
    InstallPlatform({});
    const std::string text = StackTrace::Capture().Text();
    ASSERT_FALSE(text.empty());
    size_t lines = 0;
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1, ++lines)
        EXPECT_NE(text.substr(at, end - at).find(" [0x"), std::string::npos) << text;
    EXPECT_GE(lines, 2u) << "this test and the test runner's frames: " << text;
}

__attribute__((noinline)) StackTrace TakenHere() {
    StackTrace trace = StackTrace::Capture();
    asm volatile("");  // not a tail call: this frame stays on the stack
    return trace;
}

// The installed symbolizer names each address once, however many traces and copies hold it;
// a trace is named only when read, and its copies share the text.
TEST_F(PlatformTest, TracesAreNamedByTheInstalledSymbolizerOnceAnAddressWhenRead) {
    std::map<std::uintptr_t, int> asked;
    Platform platform;
    platform.describeCodeAddress = [&asked](std::uintptr_t pc) {
        ++asked[pc];
        return "frame " + std::to_string(pc) + " ()";
    };
    InstallPlatform(platform);
    const StackTrace first = TakenHere();
    const StackTrace second = TakenHere();
    EXPECT_TRUE(asked.empty()) << "nothing is named before it is read";
    const StackTrace copy = first;
    const std::string& text = copy.Text();
    EXPECT_EQ(&first.Text(), &text) << "the copies share the text";
    const std::string both = text + second.Text();
    ASSERT_FALSE(asked.empty());
    for (const auto& [pc, times] : asked) {
        EXPECT_EQ(times, 1) << pc;
        EXPECT_NE(both.find("frame " + std::to_string(pc) + " ()"), std::string::npos) << both;
    }
    EXPECT_LT(asked.size(), 2 * (std::count(text.begin(), text.end(), '\n'))) << "the frames the traces share are named once";
    // The caller of the capture comes first: its address lies inside TakenHere.
    const std::uintptr_t innermost = std::stoull(text.substr(6, text.find(' ', 6) - 6));
    const auto taker = reinterpret_cast<std::uintptr_t>(&TakenHere);
    EXPECT_GT(innermost, taker);
    EXPECT_LT(innermost, taker + 256) << text;
}

// A platform whose stack is only text (a browser's) gives the trace its text as it stands.
TEST_F(PlatformTest, APlatformThatShowsItsStackAsTextGivesTheTraceThatText) {
    Platform platform;
    platform.stackText = [](int skip, const char* const*) { return "page frame " + std::to_string(skip) + "\n"; };
    InstallPlatform(platform);
    EXPECT_EQ(StackTrace::Capture(2).Text(), "page frame 2\n");
    EXPECT_EQ(StackTrace("by hand\n").Text(), "by hand\n");
    EXPECT_EQ(StackTrace().Text(), "");
}

// What the front end installs is what the engine's users get.
TEST_F(PlatformTest, TheInstalledFactoriesAreTheOnesUsed) {
    struct Answering : HttpClient {
        HttpResponse PostJson(const std::string&, const std::string&, std::chrono::milliseconds) override {
            return {200, "posted", ""};
        }
        HttpResponse Get(const std::string& url, std::chrono::milliseconds) override { return {200, url, ""}; }
    };
    Platform platform;
    platform.makeHttpClient = [] { return std::make_unique<Answering>(); };
    platform.openVideo = [](const std::string& path, std::string& error) -> std::unique_ptr<VideoDecoder> {
        error = "asked for " + path;
        return nullptr;
    };
    InstallPlatform(platform);
    EXPECT_EQ(MakeHttpClient()->Get("http://a/", std::chrono::milliseconds(1)).body, "http://a/");
    std::string error;
    EXPECT_FALSE(OpenVideoDecoder("x.mp4", error));
    EXPECT_EQ(error, "asked for x.mp4");
}

// A player with no decoder to hand fails its clip with one error line giving the reason, and
// reaches its end as after any failed clip, so an ad with a clip still closes.
class NoPlatformVideoTest : public testing_support::EngineTest {
protected:
    NoPlatformVideoTest() { InstallPlatform({}); }
    ~NoPlatformVideoTest() override { InstallPlatform(std::move(before_)); }
    Platform before_ = *InstalledPlatform();
};

TEST_F(NoPlatformVideoTest, AClipFailsWithTheReasonAndStillEnds) {
    VideoPlayer* player = nullptr;
    LoadTestScene([&] {
        player = SceneObject::Create("player")->AddComponent<VideoPlayer>();
        player->playOnCreate = false;
        player->clip = std::make_shared<VideoClip>("ad", 0.0, "demo_ad.mp4");
    });
    int ends = 0;
    player->loopPointReached.Add([&](VideoPlayer*) { ++ends; });
    player->Play();
    RunFrames(2);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(ends, 1);
    const auto errors = LinesOf(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no video decoder"), std::string::npos) << errors[0];
}

}  // namespace
