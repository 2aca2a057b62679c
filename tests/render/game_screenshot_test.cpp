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
#include "engine/physics/scene_components.h"
#include "engine/ui/text.h"
#include "flow/current_level_values.h"
#include "png_test_reader.h"
#include "rescue_run_stage.h"
#include "rescue/player_path_follow_system.h"
#include "render/desktop_front_end.h"
#include "render/png_writer.h"
#include "support/engine_fixture.h"
#include "window_game_test.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using render::RgbaImage;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

class GameScreenshotTest : public render_testing::WindowGameTest {
protected:
    void SetUp() override {
        WindowGameTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        levels = render_testing::PlayedLevels();
    }
    void Boot() { render_testing::InstallGameScene(engine(), levels); }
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

}  // namespace
