#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/level_library.h"
#include "png_test_reader.h"
#include "support/command_run.h"
#include "xvfb_display.h"

namespace {

namespace fs = std::filesystem;

using ProcessRun = testing_support::CommandRun;
// In the sanitizer build the children's leak check is off: the X, D-Bus and Mesa libraries keep
// allocations to exit, some in modules already unloaded by then, which no suppression can name.
// This program checks the same drawing code in process, with its leak check on.
ProcessRun Execute(const std::string& command) {
    return testing_support::RunCommand("ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " + command + " 2>&1");
}

class LevelRenderCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!render_testing::EnsureDisplay(why)) GTEST_SKIP() << "no display: " << why;
        folder = fs::temp_directory_path() / ("level-render-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    fs::path folder;
};

// The picture of a level is the game's own first second of it, pixel for pixel (near enough:
// the tool draws offscreen, the game into its window).
TEST_F(LevelRenderCommandTest, DrawsALevelAsTheGameShowsItAtItsStart) {
    const std::string level = content::LevelLibrary::FilesIn(content::LevelLibrary::DefaultFolder()).front();
    const fs::path drawn = folder / "level.png", played = folder / "game.png";
    const ProcessRun tool = Execute(testing_support::BuiltExecutable("bear-rescue-levels").string() + " render " + level + " " + drawn.string());
    ASSERT_EQ(tool.status, 0) << tool.out;
    // Both as a returning player sees them, past the first launch's consent screen.
    fs::create_directories(folder / "data");
    std::ofstream(folder / "data" / "sdk_settings.json") << R"({"consent": {"firstLaunchFlow": false}})";
    const ProcessRun game = Execute(testing_support::BuiltExecutable("bear-rescue").string() + " --screenshot " + played.string() +
                             " --seconds 2.5 --data-dir " + (folder / "data").string());
    ASSERT_EQ(game.status, 0) << game.out;

    render::RgbaImage a, b;
    std::string error;
    ASSERT_TRUE(render_testing::ReadStoredPngFile(drawn.string(), a, error)) << error;
    ASSERT_TRUE(render_testing::ReadStoredPngFile(played.string(), b, error)) << error;
    ASSERT_EQ(a.width, 540);
    ASSERT_EQ(a.height, 960);
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    long long difference = 0;
    int ice = 0, water = 0, dark = 0;
    for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
        for (int c = 0; c < 3; ++c) difference += std::abs(a.pixels[i + c] - b.pixels[i + c]);
        const int r = a.pixels[i], g = a.pixels[i + 1], bl = a.pixels[i + 2];
        if (r > 200 && g > 215 && bl > 225) ++ice;
        if (bl > 120 && bl > r + 50) ++water;
        if (r + g + bl < 120) ++dark;
    }
    EXPECT_LT(static_cast<double>(difference) / static_cast<double>(a.pixels.size()), 1.0)
        << "the tool's picture is not what the game shows";
    EXPECT_GT(ice, 2000) << "no ice chunks";
    EXPECT_GT(water, 100000) << "no water";
    EXPECT_GT(dark, 20) << "no dark details (the bear's nose and eyes, the dock's posts)";
}

TEST_F(LevelRenderCommandTest, ABadLevelIsRefusedWithItsPlaceAndNoPictureIsWritten) {
    const fs::path bad = folder / "bad.level", out = folder / "bad.png";
    std::ofstream(bad) << "name = Bad\nwater:\n. . D\n. Q .\nS . .\nice:\n. . .\n. . .\n. . .\n";
    const ProcessRun run = Execute(testing_support::BuiltExecutable("bear-rescue-levels").string() + " render " + bad.string() + " " + out.string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("bad.level:4"), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(out));
    const ProcessRun usage = Execute(testing_support::BuiltExecutable("bear-rescue-levels").string() + " render " + bad.string());
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.out.find("usage"), std::string::npos);
}

}  // namespace
