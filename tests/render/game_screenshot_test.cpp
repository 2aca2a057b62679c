#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

#include "board/grids_of_tile_maker.h"
#include "board/ice_tile_chunk.h"
#include "board/ice_tile_socket.h"
#include "board/ice_tile_unit.h"
#include "engine/camera/camera.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/scene_components.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/text.h"
#include "flow/current_level_values.h"
#include "flow/game_states_control.h"
#include "png_test_reader.h"
#include "rescue_run_stage.h"
#include "rescue/player_path_follow_system.h"
#include "services/ads/universal_ads_controller.h"
#include "services/audio/audio_manager.h"
#include "render/desktop_front_end.h"
#include "render/png_writer.h"
#include "support/engine_fixture.h"
#include "xvfb_display.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using render::RgbaImage;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// The game in a real window on the software renderer, with the engine's scripted clock.
class GameScreenshotTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        std::string why;
        if (!render_testing::EnsureDisplay(why)) GTEST_SKIP() << "no display for screenshots: " << why;
        std::string error;
        ASSERT_TRUE(frontEnd.Open("Bear Rescue test", 540, 960, error)) << error;
        levels = render_testing::PlayedLevels();
    }
    void Boot() { render_testing::InstallGameScene(engine(), levels); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            frontEnd.PumpEvents();
            engine().RunFrame();
            frontEnd.Render();
        }
    }
    // What the player sees, through a PNG file and back, as the game writes it.
    RgbaImage Screenshot(const std::string& name) {
        const auto path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()) + ".png");
        std::string error;
        EXPECT_TRUE(render::PngWriter::Write(path.string(), frontEnd.Capture(), error)) << error;
        RgbaImage image;
        EXPECT_TRUE(render_testing::ReadStoredPngFile(path.string(), image, error)) << error;
        std::filesystem::remove(path);
        return image;
    }
    // The mean colour of a 5 x 5 patch around a screen point (pixels, origin bottom-left).
    static Rgb At(const RgbaImage& img, Vector2 screen) {
        Rgb sum;
        int n = 0;
        const int cx = static_cast<int>(screen.x), cy = img.height - 1 - static_cast<int>(screen.y);
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x) {
                if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
                const auto* p = img.At(x, y);
                sum.r += p[0], sum.g += p[1], sum.b += p[2], ++n;
            }
        return n ? Rgb{sum.r / n, sum.g / n, sum.b / n} : Rgb{};
    }
    static Vector2 OnScreen(Vector3 world) {
        const Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    static bool IsWater(Rgb c) { return c.b > 120 && c.b > c.r + 50 && c.b > c.g + 20; }
    static bool IsIce(Rgb c) { return c.r > 150 && c.g > 170 && c.b > 190 && c.b - c.r < 70; }

    static void ExpectNotBlank(const RgbaImage& img) {
        std::set<int> colours;
        for (int y = 0; y < img.height; y += 4)
            for (int x = 0; x < img.width; x += 4) {
                const auto* p = img.At(x, y);
                colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
            }
        EXPECT_GT(colours.size(), 20u) << "the frame is (nearly) one colour";
    }
    // Near-white glyph pixels inside the text's rectangle, with darker pixels between them.
    void ExpectTextShown(const RgbaImage& img, const std::string& prefix) {
        engine::Text* found = render_testing::ShownTextStartingWith(prefix);
        ASSERT_NE(found, nullptr) << "no text starting with " << prefix << " is shown";
        const engine::Rect r = found->screenRect();
        int white = 0, dark = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.max().y); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.max().x); ++x) {
                if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
                const auto* p = img.At(x, img.height - 1 - y);
                if (p[0] > 225 && p[1] > 225 && p[2] > 225) ++white;
                else if (p[0] + p[1] + p[2] < 500) ++dark;
            }
        EXPECT_GT(white, 150) << "no glyphs of \"" << found->text << "\" where its layout puts it";
        EXPECT_GT(dark, 150) << "the text's rectangle is a white block, not letters";
    }
    void ExpectWaterAndIce(const RgbaImage& img) {
        CurrentLevelValues* level = CurrentLevelValues::instance.get();
        ASSERT_NE(level, nullptr);
        IceTileSocket* open = nullptr;
        for (auto& s : level->gridsOfTileMaker->iceTileSockets)
            if (s && s->SocketEmptyOrNot()) open = s.get();
        ASSERT_NE(open, nullptr);
        const Rgb water = At(img, OnScreen(open->transform().position()));
        EXPECT_TRUE(IsWater(water)) << "open water at socket " << open->gridIndex << " looks " << water.r << ","
                                    << water.g << "," << water.b;
        ASSERT_FALSE(level->icetileChunks.empty());
        IceTileChunk* chunk = level->icetileChunks.front().get();
        ASSERT_TRUE(chunk && !chunk->iceTileUnitsInside.empty());
        const Rgb ice = At(img, OnScreen(chunk->iceTileUnitsInside.front()->transform().position()));
        EXPECT_TRUE(IsIce(ice)) << "the chunk " << chunk->gameObject().name << " looks " << ice.r << "," << ice.g << ","
                                << ice.b;
    }

    static PlayerPathFollowSystem* FindBoat() {
        auto all = engine::ActiveComponentsInScenes<PlayerPathFollowSystem>();
        return all.empty() ? nullptr : all.front();
    }

    render::DesktopFrontEnd frontEnd;
    std::vector<content::LevelData> levels;
};

TEST_F(GameScreenshotTest, TheMenuShowsWaterAChunkAndTheLevelNumber) {
    Boot();
    Frames(60);
    const RgbaImage shot = Screenshot("menu");
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    ExpectNotBlank(shot);
    ExpectWaterAndIce(shot);
    ExpectTextShown(shot, "LEVEL 1");
}

TEST_F(GameScreenshotTest, TheRescueRunShowsTheBoatUnderWayOverWaterPastTheIce) {
    ASSERT_TRUE(render_testing::MoveChunksToTheSolution(levels.front()));
    Boot();
    PlayerPathFollowSystem* boat = FindBoat();
    ASSERT_NE(boat, nullptr);
    ASSERT_TRUE(render_testing::StartRescueRun([this](int n) { Frames(n); }));
    const Vector3 boatAtStart = boat->transform().position();  // it sets off a little later
    Frames(90);

    const RgbaImage shot = Screenshot("rescue");
    ExpectNotBlank(shot);
    ExpectWaterAndIce(shot);
    ExpectTextShown(shot, "LEVEL");
    EXPECT_GT(Vector3::Distance(boat->transform().position(), boatAtStart), 0.5f) << "the boat is rowing";
    const Rgb hull = At(shot, OnScreen(boat->transform().position()));
    EXPECT_FALSE(IsWater(hull)) << "the boat is drawn where it is";
}

// Taps the middle of the shown widget named `name`, as a finger would.
engine::Rect ShownRect(const char* name) {
    engine::SceneObject* o = engine::SceneObject::Find(name);
    return o ? engine::RectTransform::ScreenRectOf(*o) : engine::Rect{};
}

TEST_F(GameScreenshotTest, ThePausePanelsSoundSwitchesDriveTheAudioManagerAndAreStored) {
    Boot();
    Frames(60);
    engine::ScriptedInput finger;
    finger.Tap(ShownRect("PauseButton").center());
    Frames(10);
    ASSERT_GT(ShownRect("MusicButton").width, 0.f) << "the pause panel did not open";
    const RgbaImage open = Screenshot("pause-switches");
    ExpectTextShown(open, "MUSIC: ON");
    ExpectTextShown(open, "SOUND: ON");
    auto* audio = com::velmor::gameplay::service::AudioManager::Instance.get();
    ASSERT_NE(audio, nullptr);

    struct Case {
        const char* button;
        const char* caption;
        const char* key;
    };
    for (const Case c : {Case{"MusicButton", "MUSIC: OFF", "GAME_MUSIC_CONTROLLER"},
                         Case{"SoundButton", "SOUND: OFF", "GAME_SOUNDFX_CONTROLLER"}}) {
        finger.Tap(ShownRect(c.button).center());
        Frames(10);
        ExpectTextShown(Screenshot("pause-switch-off"), c.caption);
        EXPECT_EQ(engine::PreferenceStore::GetInt(c.key), 1) << c.key;
    }
    EXPECT_FALSE(audio->IsMusicEnabled());
    EXPECT_FALSE(audio->IsSoundFXEnabled());
}

TEST_F(GameScreenshotTest, TheDemoInterstitialShowsAFrameOfTheClipFullScreen) {
    Boot();
    Frames(30);
    auto* ads = com::velmor::gameplay::service::UniversalAdsController::Instance.get();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(ads->IsInterstetialAdReady());
    ads->ShowInterstetialAd();
    Frames(100);  // a little over 1.5 s of the clip
    const RgbaImage shot = Screenshot("interstitial");
    // The 270 x 480 clip fills the 540 x 960 window at twice its size: sky above, sea below,
    // the iceberg on the right and the boat rowing from the left.
    const auto near = [](Rgb c, Rgb want) {
        return std::abs(c.r - want.r) < 30 && std::abs(c.g - want.g) < 30 && std::abs(c.b - want.b) < 30;
    };
    const Rgb sky{0x8f, 0xd3, 0xff}, sea{0x1f, 0x6f, 0xb2}, berg{0xf2, 0xfb, 0xff}, hull{0xe8, 0x74, 0x2a};
    EXPECT_TRUE(near(At(shot, {40.f, 900.f}), sky));
    EXPECT_TRUE(near(At(shot, {40.f, 60.f}), sea));
    EXPECT_TRUE(near(At(shot, {400.f, 960.f - 2.f * 290.f}), berg));
    // At 1.6 s the hull spans x 32..92 of the clip.
    EXPECT_TRUE(near(At(shot, {2.f * 60.f, 960.f - 2.f * 305.f}), hull));
    EXPECT_FALSE(near(At(shot, {2.f * 150.f, 960.f - 2.f * 305.f}), hull)) << "the boat is where the frame has it";
    ExpectNotBlank(shot);
}

TEST_F(GameScreenshotTest, TheLevelEndOffersTheBoostWhoseRewardedAdStartsTheCountdown) {
    Boot();
    Frames(30);
    GameStatesControl* states = GameStatesControl::instance.get();
    ASSERT_NE(states, nullptr);
    states->ChangeGameStateTo(states->levelEnd.get());
    Frames(60 * 5);  // the offer slides in 3 to 4 s after the level's end
    const engine::Rect offer = ShownRect("BoostAdButton");
    ASSERT_GT(offer.width, 0.f) << "no boost offer on the level-end panel";
    ExpectTextShown(Screenshot("boost-offer"), "WATCH AD");
    engine::ScriptedInput finger;
    finger.Tap(offer.center());
    Frames(60);
    auto* ads = com::velmor::gameplay::service::UniversalAdsController::Instance.get();
    ASSERT_TRUE(ads && ads->isShowingAd()) << "the rewarded ad plays";
    Frames(60 * 6);
    const engine::Rect close = ShownRect("CloseButton");
    ASSERT_GT(close.width, 0.f) << "the ad ends with its close button";
    ExpectTextShown(Screenshot("after-ad"), "Thanks for watching");
    finger.Tap(close.center());
    Frames(60);
    EXPECT_FALSE(ads->isShowingAd());
    const RgbaImage boosted = Screenshot("boost-active");
    ExpectTextShown(boosted, "FAST BOAT");
    ExpectTextShown(boosted, "01:");
    EXPECT_EQ(engine::PreferenceStore::GetInt("TRACKER_FOR_ACTIVE_WATER_POWER_MONETIZATION"), 1);
}

}  // namespace
