#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "png_test_reader.h"
#include "support/command_run.h"
#include "support/temp_folder.h"
#include "xvfb_display.h"

namespace {

using render::RgbaImage;

// The game itself, started in a window under Xvfb with its own options, one frame saved.
class DeviceScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!render_testing::EnsureDisplay(why)) GTEST_SKIP() << "no display for screenshots: " << why;
        // The menu as a returning player sees it, without the first launch's consent screen.
        std::filesystem::create_directories(folder.File("data"));
        std::ofstream(folder.File("data/sdk_settings.json")) << R"({"consent": {"firstLaunchFlow": false}})";
    }
    // The menu, past the splash and the transition scene.
    RgbaImage Shoot(const std::string& options) {
        const std::string shot = folder.File("shot-" + std::to_string(++shots) + ".png");
        // Under the sanitizers the desktop's own libraries (D-Bus, Mesa) keep memory to the end,
        // some through modules the leak checker cannot name; the game's code is leak-checked
        // in process by the other tests.
        const auto run = testing_support::RunCommand("ASAN_OPTIONS=detect_leaks=0 " +
                                                     testing_support::BuiltExecutable("bear-rescue").string() + " " +
                                                     options + " --seconds 3 --data-dir " + folder.File("data") +
                                                     " --screenshot " + shot + " 2>&1");
        EXPECT_EQ(run.status, 0) << run.out;
        RgbaImage image;
        std::string error;
        EXPECT_TRUE(render_testing::ReadStoredPngFile(shot, image, error)) << error << "\n" << run.out;
        return image;
    }
    // Pixels of the overlay's pure green inside a rectangle (from the top-left corner).
    static int OverlayGreen(const RgbaImage& img, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1 && y < img.height; ++y)
            for (int x = x0; x < x1 && x < img.width; ++x) {
                const auto* p = img.At(x, y);
                n += p[0] < 90 && p[1] > 200 && p[2] < 90;
            }
        return n;
    }
    // The start button's span on the row through the screen's middle column where it is widest:
    // the button is the game's only large green block.
    static int StartButtonWidth(const RgbaImage& img) {
        auto isButton = [&](int x, int y) {
            const auto* p = img.At(x, y);
            return p[1] > 140 && p[1] > p[0] + 60 && p[1] > p[2] + 40;
        };
        int widest = 0;
        for (int y = img.height / 2; y < img.height; ++y) {
            const int mid = img.width / 2;
            if (!isButton(mid, y)) continue;
            int left = mid, right = mid;
            while (left > 0 && isButton(left - 1, y)) --left;
            while (right < img.width - 1 && isButton(right + 1, y)) ++right;
            EXPECT_GT(left, 0) << "the button runs off the left edge on row " << y;
            EXPECT_LT(right, img.width - 1) << "the button runs off the right edge on row " << y;
            widest = std::max(widest, right - left + 1);
        }
        return widest;
    }

    testing_support::TempFolder folder;
    int shots = 0;
};

TEST_F(DeviceScreenshotTest, ShowFpsDrawsTheFrameTimeInGreenAtTheTopLeft) {
    const RgbaImage with = Shoot("--show-fps");
    ASSERT_EQ(with.height, 960);
    const int line = 960 * 2 / 100;
    EXPECT_GT(OverlayGreen(with, 0, 0, 270, line), 80) << "the frame-time line's glyphs";
    EXPECT_EQ(OverlayGreen(with, 0, line + 8, with.width, 200), 0) << "one line (descenders aside): the game speed stays off";
    const RgbaImage without = Shoot("");
    EXPECT_EQ(OverlayGreen(without, 0, 0, 270, line), 0) << "off without the option";
}

TEST_F(DeviceScreenshotTest, EveryWindowGetsTheMenuScaledToFitItsShorterSide) {
    struct Case {
        const char* size;
        int width, height;
        float scale;  // the largest at which the 540 x 960 design fits the window
    };
    const Case cases[] = {{"540x960", 540, 960, 1.f}, {"320x480", 320, 480, 0.5f}, {"800x960", 800, 960, 1.f}};
    for (const Case& c : cases) {
        const RgbaImage shot = Shoot(std::string("--window ") + c.size);
        ASSERT_EQ(shot.width, c.width) << c.size;
        ASSERT_EQ(shot.height, c.height) << c.size;
        EXPECT_NEAR(StartButtonWidth(shot), 360.f * c.scale, 4.f) << c.size;
    }
}

}  // namespace
