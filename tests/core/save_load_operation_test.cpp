/*
 * Saves and loads a player through SaveLoadOperation in a temporary data folder and checks the
 * outcome, the callbacks, the log and what is left on disk. A load ends in one of three ways:
 * loaded, with the success callback; missing, with the failure callback; or failed, with neither
 * callback and an error that names the file and the reason. A failed save must leave the earlier
 * file readable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/saved_data/save_load_operation.h"
#include "engine/app/application.h"
#include "nrbf_peer_graphs.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

namespace {

using com::velmor::core::SaveLoadOperation;
using Outcome = SaveLoadOperation::LoadOutcome;

class SaveLoadOperationTest : public testing_support::EngineTest {
protected:
    // The engine fixture is the base class and the folder a member, so both exist by the time this
    // body runs. From here on, relative names such as "progress" end up in the temporary folder.
    SaveLoadOperationTest() { engine::Application::SetPersistentDataPath(folder.path()); }
    testing_support::TempFolder folder;

    // Separate counts tell a callback that ran twice from one that ran once, and show when neither
    // ran.
    struct Calls {
        int failed = 0, succeeded = 0;
        peer::Player player;
    };
    // The callbacks capture calls by reference, so the caller's object must outlive the load. The
    // player arrives by value and is moved into it.
    SaveLoadOperation::LoadResult Load(const std::string& name, Calls& calls) {
        return SaveLoadOperation::LoadData<peer::Player>([&] { ++calls.failed; },
                                                         [&](peer::Player p) {
                                                             ++calls.succeeded;
                                                             calls.player = std::move(p);
                                                         },
                                                         name, "dat");
    }
};

TEST_F(SaveLoadOperationTest, SavedObjectLoadsEqualFromTheDataFolder) {
    int saved = 0;
    ASSERT_TRUE(SaveLoadOperation::SaveData(peer::MakePlayer(), [&] { ++saved; }, "progress", "dat"));
    const std::string path = folder.File("progress.dat");
    // The callback has already run when SaveData returns, so the count can be read without
    // waiting.
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(Logged("SavedFile : " + path));
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    Calls calls;
    EXPECT_EQ(Load("progress", calls).outcome, Outcome::Loaded);
    EXPECT_EQ(calls.succeeded, 1);
    EXPECT_EQ(calls.failed, 0);
    EXPECT_EQ(calls.player, peer::MakePlayer());

    auto changed = peer::MakePlayer();
    changed.level = 13;
    // An empty callback is allowed. The second save goes to the same name and has to replace level
    // 12 with 13.
    ASSERT_TRUE(SaveLoadOperation::SaveData(changed, {}, "progress", "dat"));
    EXPECT_EQ(Load("progress", calls).outcome, Outcome::Loaded);
    EXPECT_EQ(calls.player.level, 13);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no partial file stays";
}

TEST_F(SaveLoadOperationTest, ANeverSavedFileCallsOnlyTheFailureCallback) {
    Calls calls;
    EXPECT_EQ(Load("never", calls).outcome, Outcome::Missing);
    EXPECT_EQ(calls.failed, 1);
    EXPECT_EQ(calls.succeeded, 0);
    // A first start without a save is normal, so it must not be logged as an error.
    EXPECT_TRUE(LinesOf(engine::LogType::Error).empty());
}

TEST_F(SaveLoadOperationTest, AFileThatIsNoPlayerCallsNeitherCallbackAndSaysWhy) {
    struct Case {
        const char* what;
        std::string contents;
        const char* reason;
    };
    // A well-formed file of a registered class that is not the one asked for; its bytes also serve
    // for the shortened case. Forty bytes keep the 17-byte header whole and stop inside a later
    // string.
    auto pet = com::velmor::core::nrbf::SerializeGraph(peer::Pet{"Rex", 2});
    std::vector<Case> cases = {{"garbage", "not a save at all", "at byte 0: not an object-graph file"},
                               {"empty", "", "at byte 0: empty file"},
                               {"another type", std::string(pet.begin(), pet.end()), "a type not registered here"},
                               {"cut short", std::string(pet.begin(), pet.begin() + 40), "runs past the end of the file"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(folder.File("progress.dat"), std::ios::binary) << c.contents;
        // Drops the lines of the previous case, because the check at the end wants exactly one
        // error line, equal to the returned text.
        logLines.clear();
        Calls calls;
        auto result = Load("progress", calls);
        EXPECT_EQ(result.outcome, Outcome::Failed);
        EXPECT_EQ(calls.failed + calls.succeeded, 0);
        EXPECT_NE(result.error.find(folder.File("progress.dat")), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
        EXPECT_EQ(LinesOf(engine::LogType::Error), std::vector<std::string>{result.error});
    }
}

TEST_F(SaveLoadOperationTest, AnOversizedFileIsRefusedUnread) {
    // The file has to exist before resize_file can stretch it. One byte over the limit is the
    // smallest size that must be refused.
    std::ofstream(folder.File("huge.dat")).close();
    std::filesystem::resize_file(folder.File("huge.dat"), SaveLoadOperation::Limits().maxBytes + 1);
    Calls calls;
    auto result = Load("huge", calls);
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_NE(result.error.find("larger than the limit"), std::string::npos) << result.error;
}

TEST_F(SaveLoadOperationTest, AFailedSaveKeepsTheOldFileAndCallsNothing) {
    ASSERT_TRUE(SaveLoadOperation::SaveData(peer::MakePlayer(), {}, "progress", "dat"));
    int saved = 0;
    // A folder where the partial file should go makes the write fail.
    std::filesystem::create_directory(folder.File("progress.dat.partial"));
    auto changed = peer::MakePlayer();
    changed.level = 99;
    EXPECT_FALSE(SaveLoadOperation::SaveData(changed, [&] { ++saved; }, "progress", "dat"));
    EXPECT_EQ(saved, 0);
    EXPECT_FALSE(LinesOf(engine::LogType::Error).empty());
    Calls calls;
    Load("progress", calls);
    // Level 12 is MakePlayer's own value, so the first save survived the failed attempt to write
    // 99.
    EXPECT_EQ(calls.player.level, 12);

    // The parent folders do not exist and saving does not create them, so this attempt fails as
    // well.
    engine::Application::SetPersistentDataPath(folder.File("no/such/folder"));
    EXPECT_FALSE(SaveLoadOperation::SaveData(changed, [&] { ++saved; }, "progress", "dat"));
    EXPECT_EQ(saved, 0);
}

}  // namespace
