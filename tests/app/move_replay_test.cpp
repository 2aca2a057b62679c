/*
 * Runs the built game as a separate process and judges it by exit status and printed text, so move
 * logs are tested through the command line alone. One test records an autoplay and feeds its logs
 * back through --replay; others hand-write logs, take one from the level tool's solver, or read
 * the --flow listing. The logs to replay are written into the fixture's temporary folder and
 * handed over by path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/command_run.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::CommandRun;
using testing_support::RunCommand;

// Error output is folded into the captured text by 2>&1, which lets a test look for a refusal's
// reason in the same string as the timeline.
CommandRun RunGame(const std::string& arguments) {
    return RunCommand(testing_support::BuiltExecutable("bear-rescue").string() + " " + arguments + " 2>&1");
}

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A line is kept when the text occurs anywhere in it, so " move " also finds timeline lines that
// have something in front of it, and ">" picks out the chunk moves of a log.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& start) {
    std::vector<std::string> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find(start) != std::string::npos) out.push_back(line);
    return out;
}

// The timeline without its "progress saved" lines: a store on disk writes behind, on a thread
// of its own, so the frame that sees a save durable is the writer's race, not the game's.
std::string WithoutSaves(const std::string& timeline) {
    std::istringstream in(timeline);
    std::string out;
    for (std::string line; std::getline(in, line);)
        if (line.find(" progress saved ") == std::string::npos) out += line + "\n";
    return out;
}

class MoveReplayTest : public ::testing::Test {
protected:
    fs::path Write(const std::string& name, const std::string& text) const {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path reaches the game's process.
        std::ofstream(temp.File(name)) << text;
        return temp.File(name);
    }
    testing_support::TempFolder temp;
    // Initialised from temp, so it has to stay declared after it.
    const fs::path folder = temp.path();
};

TEST_F(MoveReplayTest, AReplayOfTheAutoplaysLoggedMovesGivesTheSameTimelineLineForLine) {
    const std::string data = (folder / "data").string();
    const CommandRun played = RunGame("--headless --autoplay --levels 3 --timeline --data-dir " + data);
    ASSERT_EQ(played.status, 0) << played.out;
    std::vector<fs::path> logs;
    for (const auto& entry : fs::directory_iterator(fs::path(data) / "moves")) logs.push_back(entry.path());
    // Directory iteration has no set order, and the logs are joined below into one file whose
    // levels must come in the order played.
    std::sort(logs.begin(), logs.end());
    ASSERT_EQ(logs.size(), 3u) << "a log per level played";
    std::string all;
    for (const fs::path& log : logs) all += Read(log);
    EXPECT_EQ(LinesStartingWith(all, "level ").size(), 3u) << all;

    const fs::path replay = Write("three.moves", all);
    const CommandRun replayed = RunGame("--headless --replay " + replay.string() + " --timeline");
    ASSERT_EQ(replayed.status, 0) << replayed.out;
    EXPECT_EQ(WithoutSaves(replayed.out), WithoutSaves(played.out));
    // An undo has no '>' in a log, so this equality holds only while the autoplay logs chunk moves
    // alone.
    EXPECT_EQ(LinesStartingWith(played.out, " move ").size(), LinesStartingWith(all, ">").size()) << played.out;
    EXPECT_FALSE(fs::exists(fs::path(data) / "moves" / "000004")) << "a replay keeps no log of its own";
}

TEST_F(MoveReplayTest, ALogOfALaterLevelStartsThereAndItsUndoIsATapOnUndo) {
    // Level 2: a goes aside, is taken back, then goes where it opens the lane.
    const fs::path log = Write("undo.moves", "# a player's level\nlevel 002_two_floes.level\na 0,1>0,2\nundo\na 0,1>2,0\n");
    const CommandRun run = RunGame("--headless --replay " + log.string() + " --timeline");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("level text LEVEL 2"), std::string::npos) << run.out;
    std::vector<std::string> moves;
    // Cuts off whatever the timeline prints before the word, leaving the bare move to compare. The
    // filter has already proved the word is there, so find cannot return npos.
    for (const std::string& line : LinesStartingWith(run.out, " move ")) moves.push_back(line.substr(line.find("move")));
    EXPECT_EQ(moves, (std::vector<std::string>{"move a 0,1>0,2", "move undo", "move a 0,1>2,0"})) << run.out;
    EXPECT_NE(run.out.find("level result success"), std::string::npos) << run.out;
}

TEST_F(MoveReplayTest, ALogTheGameCannotPlayIsRefusedWithItsReason) {
    // Each row is a log and a piece of the message it must produce. In the last row the name holds
    // a raw ESC byte, and the expected text has the four printable characters \x1b in its place.
    const struct {
        const char* name;
        const char* text;
        const char* says;
    } table[] = {
        {"empty.moves", "", "no 'level NAME' line"},
        {"orphan.moves", "a 0,1>2,0\n", ":1: moves before any 'level NAME' line"},
        {"path.moves", "level ../levels/002_two_floes.level\n", "a level is named by its file name alone"},
        {"unknown.moves", "level 99_nowhere.level\n", "the game has no level 99_nowhere.level"},
        {"letter.moves", "level 002_two_floes.level\nq 0,1>2,0\n", "no chunk of the level has that letter"},
        {"cell.moves", "level 002_two_floes.level\na 0,1>9,9\n", "the second cell is not 'row,collumn' on the grid"},
        {"escape.moves", "level \x1b]0;owned\x07.level\n", "\\x1b]0;owned\\x07"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        const CommandRun run = RunGame("--headless --replay " + Write(row.name, row.text).string());
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_NE(run.out.find(row.says), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << "the file's text reaches the terminal escaped";
    }
    const CommandRun missing = RunGame("--headless --replay " + (folder / "none.moves").string());
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.out.find("none.moves: cannot be read"), std::string::npos) << missing.out;
}

TEST_F(MoveReplayTest, TheLevelToolsSolutionIsALogTheGamePlaysToAWin) {
    const CommandRun solved = RunCommand(testing_support::BuiltExecutable("bear-rescue-levels").string() + " solve " +
                                         std::string(std::getenv("BEAR_SOURCE_DIR")) + "/content/levels/019_rocky_bay.level");
    ASSERT_EQ(solved.status, 0) << solved.out;
    // rfind limited to position 0 is a starts-with check: the solver's first line has to be the
    // level line, as the game refuses moves ahead of one.
    EXPECT_EQ(solved.out.rfind("level 019_rocky_bay.level\n", 0), 0u) << solved.out;
    const fs::path log = Write("solved.moves", solved.out);
    const CommandRun run = RunGame("--headless --replay " + log.string() + " --timeline");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(LinesStartingWith(run.out, " move ").size(), LinesStartingWith(solved.out, ">").size()) << run.out;
    EXPECT_NE(run.out.find("level result success"), std::string::npos) << run.out;
}

TEST_F(MoveReplayTest, FlowNamesWhatReactsToEachOfTheSevenStatesInOrder) {
    const CommandRun run = RunGame("--flow");
    ASSERT_EQ(run.status, 0) << run.out;
    std::size_t at = run.out.find("every state change");
    ASSERT_NE(at, std::string::npos) << run.out;
    for (const char* state : {"initialization:", "menuIdle:", "gameStart:", "levelStart:", "gamePlay:", "levelResult:",
                              "levelEnd:"}) {
        // The newlines on both sides make the state name match only as a whole line. Starting from
        // the previous match is what turns seven lookups into a check of their order.
        const std::size_t found = run.out.find(std::string("\n") + state + "\n", at);
        ASSERT_NE(found, std::string::npos) << state << " missing or out of order\n" << run.out;
        at = found;
    }
    // The levels take their places at the menu before anything shows them.
    const std::size_t menu = run.out.find("\nmenuIdle:\n");
    // Both lookups start at the menu heading, so mentions in the sections before it do not count.
    EXPECT_LT(run.out.find("LevelValuesHolder", menu), run.out.find("UiManage", menu)) << run.out;
    EXPECT_NE(run.out.find("1. LevelBoardModel on LevelBoardModel", run.out.find("\ngameStart:\n")), std::string::npos)
        << run.out;
}

}  // namespace
