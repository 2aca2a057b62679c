/*
 * Checks when the video controller reports the end of a video, using a clip whose length alone
 * decides when playing stops. Each test collects the engine times at which the end fired, so the
 * list shows both the moment and the number of reports.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/time.h"
#include "engine/video/video_player.h"
#include "services/video/video_player_controller.h"
#include "support/engine_fixture.h"

using namespace engine;
using com::velmor::gameplay::service::VideoPlayerController;

namespace {

class VideoPlayerControllerTest : public testing_support::EngineTest {
protected:
    void Build(double clipSeconds) {
        LoadTestScene([&] {
            SceneObject* o = SceneObject::Create("Video");
            player = o->AddComponent<VideoPlayer>();
            // With automatic play off, it is the controller that must start the clip.
            player->playOnCreate = false;
            player->clip = std::make_shared<VideoClip>("clip", clipSeconds);
            controller = o->AddComponent<VideoPlayerController>();
            controller->OnVideoEnd.Add([this] { endedAt.push_back(Time::time()); });
        });
    }
    VideoPlayer* player = nullptr;
    VideoPlayerController* controller = nullptr;
    std::vector<float> endedAt;
};

}  // namespace

TEST_F(VideoPlayerControllerTest, TheEndFiresOnceWhenPlayingStopsButNotBeforeTheStartWait) {
    struct Case {
        double clipSeconds;
        float endsAt;
    };
    // The one-second clip stops at 1.0 s, but the end is told only at 2.5 s, when the start wait
    // is over. The four-second clip outlasts the wait, so its end comes as it stops, at 4.0 s.
    for (const Case c : {Case{1.0, 2.5f}, Case{4.0, 4.0f}}) {
        endedAt.clear();
        Build(c.clipSeconds);
        RunFrames(1);
        EXPECT_TRUE(player->isPlaying());
        const float start = Time::time();
        RunSeconds(8.0);
        ASSERT_EQ(endedAt.size(), 1u) << c.clipSeconds;
        EXPECT_NEAR(endedAt[0] - start, c.endsAt, 0.05f) << c.clipSeconds;
    }
}

TEST_F(VideoPlayerControllerTest, APauseCountsAsTheEndInTheFrameItHappens) {
    Build(10.0);
    RunSeconds(3.0);
    EXPECT_TRUE(endedAt.empty());
    player->Pause();
    const float pausedAt = Time::time();
    RunFrames(1);
    ASSERT_EQ(endedAt.size(), 1u);
    EXPECT_NEAR(endedAt[0], pausedAt, 0.02f);
    // Playing on to the clip's end must not report a second time.
    player->Play();
    RunSeconds(10.0);
    EXPECT_EQ(endedAt.size(), 1u);
}

TEST_F(VideoPlayerControllerTest, WithoutAPlayerItSaysSoAndStillEnds) {
    LoadTestScene([&] {
        SceneObject::Create("Bare")->AddComponent<VideoPlayerController>()->OnVideoEnd.Add(
            [this] { endedAt.push_back(Time::time()); });
    });
    RunSeconds(3.0);
    EXPECT_EQ(LinesOf(LogType::Error).size(), 1u);
    EXPECT_EQ(endedAt.size(), 1u);
}
