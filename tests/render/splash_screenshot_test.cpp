#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "content/game_build_list.h"
#include "content/sdk_content.h"
#include "content/startup_layers.h"
#include "render/rgba_image.h"
#include "sdk/bootstrap/brivel.h"
#include "sdk/bootstrap/brivel_splash.h"
#include "support/temp_folder.h"
#include "window_game_test.h"

namespace {

// The game's real start in a window: the SDK's splash while its social module is still
// starting (its start takes 5 s in this data folder's settings).
class SplashScreenshotTest : public render_testing::WindowGameTest {
protected:
    void SetUp() override {
        WindowGameTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::ofstream(data.File(content::SdkContent::kOverrideFile)) << R"({"social": {"initSeconds": 5}, "consent": {"firstLaunchFlow": false}})";
        content::SdkContent::Install(engine(), data.path());
        engine().scenes().SetBuildList(content::GameBuildList::Make(std::vector<puzzle::LevelData>{}));
        content::StartupLayers::Register(engine().startupHooks());
        engine().Boot();
    }
    // Pixels at a height of the frame (origin bottom-left) along x, as RGB brightness.
    static int Brightness(const render::RgbaImage& img, int x, int y) {
        const auto* p = img.At(x, img.height - 1 - y);
        return p[0] + p[1] + p[2];
    }

    testing_support::TempFolder data;
};

TEST_F(SplashScreenshotTest, TheBarIsPartFilledWhileAModuleIsStillStarting) {
    Frames(60);
    ASSERT_FALSE(BrivelSDK::Brivel::IsReady());
    ASSERT_TRUE(BrivelSDK::BrivelSplash::Instance);
    const engine::Image* bar = BrivelSDK::BrivelSplash::Instance->progressImage.get();
    ASSERT_NE(bar, nullptr);
    // Every module of the SDK's template but the slow social one is ready.
    const float modules = BrivelSDK::Brivel::brivel->initialCount;
    const double ready = (modules - 1.0) / modules;
    EXPECT_EQ(modules, 7.f);
    EXPECT_FLOAT_EQ(bar->fillAmount, static_cast<float>(ready));

    const render::RgbaImage shot = Capture();
    const engine::Rect r = bar->screenRect();
    const int y = static_cast<int>(r.center().y);
    int filled = 0, empty = 0;
    for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.max().x) - 2; ++x)
        (Brightness(shot, x, y) > 600 ? filled : empty) += 1;
    const double fraction = static_cast<double>(filled) / (filled + empty);
    EXPECT_NEAR(fraction, ready, 0.05) << filled << " light and " << empty << " dark pixels along the bar";
    EXPECT_GT(Brightness(shot, static_cast<int>(r.x) + 4, y), 600) << "filled from the left";
    EXPECT_LT(Brightness(shot, static_cast<int>(r.max().x) - 4, y), 300) << "the track shows on the right";

    Frames(5 * 60);
    EXPECT_TRUE(BrivelSDK::Brivel::IsReady()) << "the slow module reported within its five seconds";
}

}  // namespace
