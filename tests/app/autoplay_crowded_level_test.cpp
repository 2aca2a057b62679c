// The headless game playing a level crowded with chunks that lie out of the way: autoplay
// solves it off the frame and wins it, as it does the shipped levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/command_run.h"
#include "support/crowded_sea_level.h"
#include "support/temp_folder.h"

namespace {

TEST(AutoplayCrowdedLevel, IsSolvedAndWon) {
    testing_support::TempFolder content, data;
    std::filesystem::create_directories(content.File("levels"));
    std::ofstream(content.File("levels/01_crowded.level")) << testing_support::CrowdedSeaLevel();
    const auto run = testing_support::RunCommand(
        "BEAR_CONTENT_DIR='" + content.path() + "' '" + testing_support::BuiltExecutable("bear-rescue").string() +
        "' --headless --autoplay --levels 1 --timeline --data-dir '" + data.File("progress") + "' 2>&1");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("level result success"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("found no solution"), std::string::npos) << run.out;
}

}  // namespace
