/*
 * Runs the built events tool as a separate process on temporary folders and checks its exit status
 * and text. The stores it reads are written in-process through EventStore, or through
 * SqliteDatabase for a foreign file. The statuses expected are 0 for success, even with no events,
 * 1 for a folder or database that cannot be used, and 2 for bad usage.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/storage/sqlite_database.h"
#include "support/command_run.h"
#include "support/temp_folder.h"
#include "vendor/pipeline/event_store.h"

namespace {

namespace fs = std::filesystem;

using ToolRun = testing_support::CommandRun;

// The arguments go into the command line unquoted, so a path containing spaces would be split.
// Error output is merged into `out`, which lets the tests look for messages and listings in one
// string.
ToolRun RunTool(const std::string& arguments) {
    return testing_support::RunCommand(testing_support::BuiltExecutable("bear-rescue-events").string() + " " +
                                       arguments + " 2>&1");
}

TEST(EventsToolTest, ListsTailsAndExportsTheStoredEvents) {
    testing_support::TempFolder folder;
    std::string error;
    std::vector<std::string> ids;
    {
        // The store lives in this inner block, so it is closed before the tool opens the same
        // folder.
        auto store = vendor::EventStore::Open(folder.path(), error);
        ASSERT_TRUE(store) << error;
        for (int level = 1; level <= 25; ++level)
            ids.push_back(store->Append("levelkit", "level_start", "{\"level\":" + std::to_string(level) + "}", error));
        // The 26th event's name carries a terminal control sequence, an escape that sets the
        // window title and a closing bell, to see how each command prints it.
        ids.push_back(store->Append("social", "name\x1b]0;title\a", "{}", error));
        store->MarkSent({ids[0]});
    }
    const ToolRun exported = RunTool("export --data-dir " + folder.path());
    ASSERT_EQ(exported.status, 0) << exported.out;
    std::istringstream lines(exported.out);
    std::string line;
    std::vector<nlohmann::json> objects;
    while (std::getline(lines, line)) objects.push_back(nlohmann::json::parse(line));
    // Export writes one JSON object per line in the order of appending: 25 levels and the social
    // event. Index 24 is therefore level 25.
    ASSERT_EQ(objects.size(), 26u);
    EXPECT_EQ(objects[0]["id"], ids[0]);
    EXPECT_EQ(objects[0]["sent"], true);
    EXPECT_EQ(objects[24]["parameters"]["level"], 25);
    // Parsing gives back the raw control characters, so export keeps the name exactly, whereas
    // list below shows them as visible \x1b and \x07.
    EXPECT_EQ(objects[25]["name"], "name\x1b]0;title\a");

    const ToolRun listed = RunTool("list --data-dir " + folder.path());
    EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 26);
    EXPECT_EQ(listed.out.find('\x1b'), std::string::npos);
    EXPECT_NE(listed.out.find("name\\x1b]0;title\\x07"), std::string::npos) << listed.out;
    const ToolRun tail = RunTool("tail --data-dir " + folder.path());
    // Tail shows the last 20 of 26 events, so indexes 0 to 5 are left out: ids[5] is the last one
    // missing and ids[6] the first one shown.
    EXPECT_EQ(std::count(tail.out.begin(), tail.out.end(), '\n'), 20);
    EXPECT_EQ(tail.out.find(ids[5]), std::string::npos);
    EXPECT_NE(tail.out.find(ids[6]), std::string::npos);
}

TEST(EventsToolTest, BadUsageExitsTwoAndAnEmptyFolderSaysSo) {
    // In turn: no command, a misspelt one, an option without its value, another option where the
    // value belongs, and an argument too many.
    for (const char* bad : {"", "lsit", "list --data-dir", "list --data-dir --headless", "export extra"}) {
        const ToolRun run = RunTool(bad);
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_NE(run.out.find("usage: bear-rescue-events"), std::string::npos) << bad;
    }
    testing_support::TempFolder empty;
    const ToolRun run = RunTool("list --data-dir " + empty.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "bear-rescue-events: no events stored in " + empty.path() + "\n");
    // Listing an empty folder must not leave a new database behind.
    EXPECT_FALSE(fs::exists(empty.File(vendor::EventStore::kFileName)));
}

// Each of these used to exit 0 as if there were simply no events.
TEST(EventsToolTest, AFolderThatIsMissingOrNotAFolderIsAnError) {
    testing_support::TempFolder folder;
    std::ofstream(folder.File("afile")) << "x";
    // A path that does not exist, a plain file, a path below a plain file, and a device.
    for (const std::string& bad : {folder.File("missing"), folder.File("afile"), folder.File("afile/sub"),
                                   std::string("/dev/zero")}) {
        const ToolRun run = RunTool("list --data-dir " + bad);
        EXPECT_EQ(run.status, 1) << bad << ": " << run.out;
        EXPECT_NE(run.out.find(bad), std::string::npos) << run.out;
    }
    EXPECT_FALSE(fs::exists(folder.File("missing"))) << "looking makes nothing";
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Another program's database used to get the store's tables created in it, by the tool and the game.
TEST(EventsToolTest, AnotherProgramsDatabaseIsRefusedByTheToolAndMovedAsideWholeByTheGame) {
    testing_support::TempFolder folder;
    const std::string path = folder.File(vendor::EventStore::kFileName);
    {
        std::string error;
        auto other = engine::SqliteDatabase::Open(path, error);
        ASSERT_TRUE(other) << error;
        // The DELETE journal mode keeps the content in the one file, with no write-ahead log
        // beside it, so comparing that file's bytes covers the whole database.
        ASSERT_TRUE(other->Exec("PRAGMA journal_mode=DELETE; CREATE TABLE contacts(name TEXT); "
                                "INSERT INTO contacts VALUES('ada');"));
    }
    const std::string original = Bytes(path);
    // Bytes returns an empty string for a file it cannot open, so without this check the
    // comparisons below could pass on two missing files.
    ASSERT_FALSE(original.empty());
    const ToolRun run = RunTool("list --data-dir " + folder.path());
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("is a database of another program"), std::string::npos) << run.out;
    EXPECT_EQ(Bytes(path), original) << "the tool wrote into it";

    std::string error;
    // Opening through EventStore is the game's way in: unlike the tool, it moves the foreign file
    // aside and starts a new store under the same name.
    auto store = vendor::EventStore::Open(folder.path(), error);
    ASSERT_TRUE(store) << error;
    EXPECT_FALSE(store->Append("analytics", "e", "{}", error).empty()) << error;
    EXPECT_EQ(Bytes(path + ".unreadable"), original) << "kept byte for byte beside the new store";
    // Just the event appended above, so nothing was carried over from the other database.
    EXPECT_EQ(store->CountUnsent(), 1);
}

}  // namespace
