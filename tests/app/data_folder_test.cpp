#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/command_run.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string kGame = testing_support::BuiltExecutable("bear-rescue").string();

// Two games on one folder used to lose saved progress and send the same events twice.
TEST(DataFolderTest, ASecondGameOnTheSameFolderSaysSoAndExitsWhileTheFirstPlaysOn) {
    testing_support::TempFolder folder;
    const std::string data = folder.File("data");
    // The first game holds the folder from its start; the second comes once it has.
    const auto run = testing_support::RunCommand(
        "sh -c '" + kGame + " --headless --seconds 604800 --data-dir " + data + " >/dev/null 2>&1 & first=$!; " +
        "n=0; while [ ! -e " + data + "/game.lock ] && [ $n -lt 250 ]; do sleep 0.02; n=$((n+1)); done; sleep 0.3; " + kGame +
        " --headless --seconds 1 --data-dir " + data + " 2>&1; echo \"second exit $?\"; " +
        "kill -0 $first && echo \"first still playing\"; kill $first; wait $first' 2>&1");
    EXPECT_NE(run.out.find("bear-rescue: another game is running on the data folder " + data), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("second exit 1"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("first still playing"), std::string::npos) << run.out;
    // Once the first is gone, the folder is free again.
    const auto again = testing_support::RunCommand(kGame + " --headless --seconds 1 --data-dir " + data + " 2>&1");
    EXPECT_EQ(again.status, 0) << again.out;
}

// `--data-dir afile/sub` used to play on, saving nowhere.
TEST(DataFolderTest, ADataFolderThatCannotBeMadeIsRefusedInOneLine) {
    testing_support::TempFolder folder;
    std::ofstream(folder.File("afile")) << "x";
    for (const std::string& bad : {folder.File("afile"), folder.File("afile/sub")}) {
        const auto run = testing_support::RunCommand(kGame + " --headless --seconds 1 --data-dir " + bad + " 2>&1");
        EXPECT_EQ(run.status, 1) << bad << ": " << run.out;
        EXPECT_EQ(run.out.rfind("bear-rescue: the data folder " + bad, 0), 0u) << run.out;
    }
}

}  // namespace
