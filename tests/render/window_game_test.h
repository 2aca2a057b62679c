#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include "content/game_startup.h"
#include "content/sdk_content.h"
#include "png_test_reader.h"
#include "render/desktop_front_end.h"
#include "render/png_writer.h"
#include "rescue_run_stage.h"
#include "sdk/bootstrap/brivel.h"
#include "support/engine_fixture.h"
#include "xvfb_display.h"

namespace render_testing {

// The game in a real window on the software renderer, with the engine's scripted clock.
class WindowGameTest : public testing_support::EngineTest {
protected:
    // A test that sends real X input asks for a display of its own, so it never moves the
    // pointer of a shared one.
    explicit WindowGameTest(bool privateDisplay = false) : privateDisplay_(privateDisplay) {}
    void SetUp() override {
        std::string why;
        if (!(privateDisplay_ ? EnsurePrivateDisplay(why) : EnsureDisplay(why)))
            GTEST_SKIP() << "no display for screenshots: " << why;
        std::string error;
        ASSERT_TRUE(render_testing::OpenTestWindow(frontEnd, "Bear Rescue test", error)) << error;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            frontEnd.PumpEvents();
            engine().RunFrame();
            frontEnd.Render();
            frontEnd.Present();
        }
    }
    // Frames until `done` holds; false when it still does not after `limit` frames.
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }
    // The whole game with its SDK, as the desktop game starts it, with ads that load at once and
    // always show (what is on screen does not hang on the stand-in's failure share); true once
    // the SDK is ready.
    bool StartWholeGameWithSureAds(const std::string& dataFolder) {
        std::ofstream(dataFolder + "/" + content::SdkContent::kOverrideFile)
            << R"({"adPlacements": {"fillRate": 1, "displayFailureRate": 0, "loadSeconds": 0.1},
                   "consent": {"firstLaunchFlow": false}})";
        content::GameStartup::Install(engine(), PlayedLevels(), dataFolder);
        engine().Boot();
        return FramesUntil([] { return BrivelSDK::Brivel::IsReady(); }, 600);
    }
    // The scene as it is now, drawn and read before it is shown, as the game takes its screenshots.
    render::RgbaImage Capture() {
        frontEnd.Render();
        return frontEnd.Capture();
    }
    // What the player sees, through a PNG file and back, as the game writes it.
    render::RgbaImage Screenshot(const std::string& name) {
        const auto path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()) + ".png");
        std::string error;
        EXPECT_TRUE(render::PngWriter::Write(path.string(), Capture(), error)) << error;
        render::RgbaImage image;
        EXPECT_TRUE(ReadStoredPngFile(path.string(), image, error)) << error;
        // BEAR_KEEP_SCREENSHOTS=folder keeps them there, to look at.
        if (const char* keep = std::getenv("BEAR_KEEP_SCREENSHOTS"))
            std::filesystem::copy_file(path, std::filesystem::path(keep) / (name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove(path);
        return image;
    }

    render::DesktopFrontEnd frontEnd;

private:
    bool privateDisplay_;
};

}  // namespace render_testing
