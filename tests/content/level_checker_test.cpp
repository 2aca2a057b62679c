/*
 * Runs a level checker over small hand-written boards and checks what it prints and returns, then
 * checks that loading a folder keeps only playable levels. The fixture gives a test its own
 * temporary folder: Write puts a file there, and Check runs the checker and leaves the report in
 * out and the refusals in err. A table of broken levels drives one parameterised test, so another
 * kind of refusal needs only a new row. The last test uses the shipped levels instead, and depends
 * on the order in which their files are listed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <unistd.h>

#include "content/level_library.h"
#include "puzzle/level_checker.h"

namespace content {
namespace {
namespace fs = std::filesystem;

// Writes level files into a folder of its own for the length of a test.
class LevelCheckerTest : public ::testing::Test {
protected:
    LevelCheckerTest() {
        // The process id keeps parallel runs apart and the test name keeps tests apart. In a
        // parameterised test the name holds a slash, as in
        // "RefusesWithItsOwnMessageAndStatusOne/bad_shape", so the path gains a level and
        // create_directories has to make both.
        folder = fs::temp_directory_path() / ("level_checker_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    ~LevelCheckerTest() override { fs::remove_all(folder); }

    std::string Write(const std::string& name, const std::string& text) const {
        const std::string path = (folder / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a checker opens the path.
        std::ofstream(path) << text;
        return path;
    }
    // Returns the checker's status: 0 when every file passed, 1 when one was refused. Both streams
    // are emptied first, so a second call in the same test sees only its own output.
    int Check(const std::vector<std::string>& files, int budget = 1'000'000) {
        out.str("");
        err.str("");
        return puzzle::LevelChecker(budget).CheckFiles(files, out, err);
    }

    fs::path folder;
    std::ostringstream out, err;
};

// Both ways round the rock start closed: 'a' lies on the far one and 'b' on the near left corner.
// Rows count from the last text line, so 'b' is at (0,0), and moving it away opens the left and
// near sides in one move.
const char* const kGood = "water:\nS . .\n. X .\n. . D\nice:\n. a a\n. . .\nb . .\n";

TEST_F(LevelCheckerTest, AGoodLevelPassesWithItsSolutionAndLargestSearch) {
    const std::string file = Write("good.level", kGood);
    EXPECT_EQ(Check({file}), 0);
    EXPECT_EQ(err.str(), "");
    EXPECT_NE(out.str().find("start linked: no, solved in 1 move (b (0,0)->"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("1 level checked, 0 refused"), std::string::npos);
    const puzzle::LevelCheckReport r = puzzle::LevelChecker(1'000'000).CheckFile(file);
    ASSERT_TRUE(r.ok);
    EXPECT_GT(r.largestSearch, 0);
    EXPECT_FALSE(r.budgetReached);
}

// The name doubles as file name and test suffix. The message is what follows the file's path on
// the error line, so it starts with ":line:column" or, where no single cell is to blame, with ":
// ".
struct BrokenLevel {
    const char* what;
    const char* text;
    const char* message;
    int budget;
};

class LevelCheckerRefusalTest : public LevelCheckerTest, public ::testing::WithParamInterface<BrokenLevel> {};

TEST_P(LevelCheckerRefusalTest, RefusesWithItsOwnMessageAndStatusOne) {
    const BrokenLevel& b = GetParam();
    const std::string bad = Write(std::string(b.what) + ".level", b.text);
    const std::string good = Write("good.level", kGood);
    // The good level goes first and must leave no trace in err, which shows that one refusal sets
    // the status without touching the other file's result. It is checked with the row's budget
    // too.
    EXPECT_EQ(Check({good, bad}, b.budget), 1);
    EXPECT_EQ(err.str(), bad + b.message + "\n");
    EXPECT_NE(out.str().find("2 levels checked, 1 refused"), std::string::npos) << out.str();
}

const BrokenLevel kBrokenLevels[] = {
    {"unknown_character", "water:\nS ?\n. D\n", ":2:3: unknown character '?' in the water layer (. open water, X blocked, S start, D destination)", 1'000'000},
    {"not_square", "water:\nS . .\n. . D\n", ":3:1: grid not square: 3 cells per row but 2 rows", 1'000'000},
    {"no_destination", "water:\nS .\n. .\n", ":1:1: no destination 'D' in the water layer", 1'000'000},
    {"start_covered", "water:\nS .\n. D\nice:\na .\n. .\n", ":5:1: chunk 'a' covers the start 'S'", 1'000'000},
    {"bad_shape", "water:\nS . .\n. . .\n. . D\nice:\n. a a\n. a .\n. . .\n", ":6:3: chunk 'a' has no valid shape: its cells are not one straight unbroken run (shapes: 1x1, 2x1, 1x2, 3x1, 1x3; use another letter for another chunk)", 1'000'000},
    {"starts_solved", "water:\nS . .\n. . .\n. . D\nice:\n. . .\n. a .\n. . .\n", ": the level starts solved: open water already links the start to the destination", 1'000'000},
    {"unsolvable", "water:\nS . X\nX . X\nX . D\nice:\n. a .\n. . .\n. . .\n", ": unsolvable: no moves of the chunks link the start to the destination", 1'000'000},
    // The small level's searches stay under 50 branches; the open 6 x 6 one's do not.
    {"over_budget",
     "water:\n. . . . . D\n. . . . . .\n. . . . . .\n. . . . . .\n. . . . . .\nS . . . . .\n"
     "ice:\n. . . . . .\n. . . . . .\na a a b b b\n. . . . . .\n. . . . . .\n. . . . . .\n",
     ": a path search over its arrangements reaches the branch budget of 50", 50},
};

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique,
// which limits what a row may use as its name.
INSTANTIATE_TEST_SUITE_P(Table, LevelCheckerRefusalTest, ::testing::ValuesIn(kBrokenLevels),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(LevelCheckerTest, AMissingFileIsRefusedByName) {
    EXPECT_EQ(Check({(folder / "absent.level").string()}), 1);
    EXPECT_EQ(err.str(), (folder / "absent.level").string() + ": no such file\n");
}

// The game's loader keeps only what check passes, so a level that starts solved (no chunks at
// all) cannot soft-lock play; and when nothing is left it names the folder it looked in.
TEST_F(LevelCheckerTest, TheGameLoadsOnlyTheLevelsCheckPasses) {
    Write("a_good.level", kGood);
    Write("b_solved.level", "water:\nS . .\n. . .\n. . D\n");
    Write("c_unsolvable.level", "water:\nS . X\nX . X\nX . D\nice:\n. a .\n. . .\n. . .\n");
    // Lacks the .level ending, so it must appear neither among the loaded levels nor among the
    // refused ones.
    Write("notes.txt", "not a level");
    const LevelLibrary::Loaded loaded = LevelLibrary::LoadFolder(folder.string());
    ASSERT_EQ(loaded.levels.size(), 1u);
    EXPECT_EQ(fs::path(loaded.levels[0].fileName).filename(), "a_good.level");
    // The a_, b_ and c_ prefixes fix the order, so refused[0] is the solved level and refused[1]
    // the unsolvable one.
    ASSERT_EQ(loaded.refused.size(), 2u);
    EXPECT_EQ(loaded.refused[0].Describe(), (folder / "b_solved.level").string() +
                                                ": the level starts solved: open water already links the start "
                                                "to the destination");
    EXPECT_NE(loaded.refused[1].reason.find("unsolvable"), std::string::npos);
    EXPECT_EQ(loaded.WhyNoLevels(), "");
}

TEST_F(LevelCheckerTest, AFolderWithNothingToPlayIsNamed) {
    const std::string where = "'" + folder.string() + "'";
    EXPECT_EQ(LevelLibrary::LoadFolder(folder.string()).WhyNoLevels(), "no level files (*.level) in " + where);
    // S and D are neighbours with no ice between them, so this level is refused and the folder has
    // a level file but nothing to play.
    Write("solved.level", "water:\nS D\n. .\n");
    EXPECT_EQ(LevelLibrary::LoadFolder(folder.string()).WhyNoLevels(),
              "none of the 1 level files in " + where + " can be played");
    EXPECT_EQ(LevelLibrary::LoadFolder((folder / "absent").string()).WhyNoLevels(),
              "no levels folder at '" + (folder / "absent").string() + "'");
}

// A level's name and file name come from whoever made the file: escape bytes in them must not
// reach the terminal through check's report.
TEST_F(LevelCheckerTest, NamesAreEscapedBeforeTheyArePrinted) {
    const std::string file = Write("title\x1b]0;owned\x07.level", std::string("name = \x1b[2JClear\x9b\n") + kGood);
    EXPECT_EQ(Check({file}), 0) << err.str();
    const std::string shown = folder.string() + "/title\\x1b]0;owned\\x07.level: \"\\x1b[2JClear\\x9b\" 3x3";
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(out.str().rfind(shown, 0), 0u) << out.str();
    EXPECT_EQ(out.str().find('\x1b'), std::string::npos);
    // The added "x" names a file that does not exist, while the path still carries the escape
    // bytes into the refusal.
    EXPECT_EQ(Check({file + "x"}), 1);
    EXPECT_EQ(err.str().find('\x1b'), std::string::npos) << "the refusal names the file too";
}

// The levels the game ships: at least 150 in chapters, every one named and passing, from
// 4 x 4 up to 8 x 8 (a larger board's far cells are too small for a finger on a portrait
// phone), and the last ones needing ten moves or more.
TEST(ShippedLevelsTest, EveryLevelPassesInChaptersUpToTheLargestBoardAPhoneShows) {
    const char* source = std::getenv("BEAR_SOURCE_DIR");
    const std::string folder = source ? std::string(source) + "/content/levels" : LevelLibrary::DefaultFolder();
    const std::vector<std::string> files = LevelLibrary::FilesIn(folder);
    ASSERT_GE(files.size(), 150u) << folder;
    const puzzle::LevelChecker checker(1'000'000);
    std::vector<std::size_t> moves;
    std::vector<std::string> chapters;
    for (const std::string& file : files) {
        const puzzle::LevelCheckReport r = checker.CheckFile(file);
        ASSERT_TRUE(r.ok) << r.problem;
        EXPECT_FALSE(r.level.name.empty()) << file;
        EXPECT_FALSE(r.level.chapter.empty()) << file;
        EXPECT_LE(r.level.size, 8) << file;
        // Adds a chapter only when it differs from the one before. Files in chapters A, A, B give
        // two entries, but A, B, A gives three entries with two distinct names, and the set
        // comparison below then fails.
        if (chapters.empty() || chapters.back() != r.level.chapter) chapters.push_back(r.level.chapter);
        moves.push_back(r.solution.moves.size());
    }
    EXPECT_EQ(checker.CheckFile(files.front()).level.size, 4);
    EXPECT_GE(chapters.size(), 10u);
    EXPECT_EQ(std::set<std::string>(chapters.begin(), chapters.end()).size(), chapters.size())
        << "a chapter's levels lie together";
    // Covers the last three files. The size check at the top stops the test on a short list, so
    // the subtraction cannot wrap below zero.
    for (std::size_t i = moves.size() - 3; i < moves.size(); ++i) EXPECT_GE(moves[i], 10u) << files[i];
}

}  // namespace
}  // namespace content
