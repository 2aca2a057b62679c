#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/command_run.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;

fs::path GameExecutable() { return testing_support::BuiltExecutable("bear-rescue"); }

using GameRun = testing_support::CommandRun;

// Runs the game and collects its standard output (and its errors too when asked).
GameRun RunGame(const std::string& arguments, bool withErrors = false) {
    return testing_support::RunCommand(GameExecutable().string() + " " + arguments +
                                       (withErrors ? " 2>&1" : " 2>/dev/null"));
}

struct Event {
    double seconds = 0.0;
    long long frame = 0;
    std::string what;
};

std::vector<Event> ParseTimeline(const std::string& text) {
    std::vector<Event> events;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        Event e;
        if (!(fields >> e.seconds >> e.frame)) continue;
        std::getline(fields >> std::ws, e.what);
        events.push_back(e);
    }
    return events;
}

// The events of one level: from a scene load up to the next one.
std::vector<std::vector<Event>> SplitByScene(const std::vector<Event>& events) {
    std::vector<std::vector<Event>> levels;
    for (const Event& e : events) {
        if (e.what.rfind("scene loaded", 0) == 0) levels.emplace_back();
        if (!levels.empty()) levels.back().push_back(e);
    }
    return levels;
}

const Event* First(const std::vector<Event>& events, const std::string& what) {
    for (const Event& e : events)
        if (e.what == what) return &e;
    return nullptr;
}

class HeadlessGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(GameExecutable())) << "build bear-rescue first: " << GameExecutable();
        char pattern[] = "/tmp/bear-rescue-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataDir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }
    std::string dataDir;
};

TEST_F(HeadlessGameTest, ThreeAutoplayedLevelsFollowTheRescueTimelineAndARerunGoesOnAtLevelFour) {
    const GameRun run = RunGame("--headless --autoplay --levels 3 --timeline --data-dir " + dataDir);
    ASSERT_EQ(run.status, 0) << run.out;
    const auto levels = SplitByScene(ParseTimeline(run.out));
    ASSERT_EQ(levels.size(), 4u) << "three levels and the scene loaded after the third next level\n" << run.out;
    EXPECT_EQ(levels[0].front().what, "scene loaded 0");

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1) + "\n" + run.out);
        const auto& level = levels[i];
        const Event* menu = First(level, "state menuIdle");
        const Event* start = First(level, "state gameStart");
        const Event* levelStart = First(level, "state levelStart");
        const Event* play = First(level, "state gamePlay");
        const Event* text = First(level, "level text LEVEL " + std::to_string(i + 1));
        const Event* solved = First(level, "path solved");
        const Event* boatStarted = First(level, "boat started");
        const Event* reached = First(level, "boat reached bear");
        const Event* success = First(level, "level result success");
        const Event* result = First(level, "state levelResult");
        const Event* end = First(level, "state levelEnd");
        const Event* back = First(level, "boat rowing back");
        const Event* returned = First(level, "boat returned");
        const Event* confetti = First(level, "confetti");
        ASSERT_TRUE(menu && start && levelStart && play && text && solved && boatStarted && reached && success &&
                    result && end && back && returned && confetti);
        EXPECT_GE(start->frame, menu->frame);
        EXPECT_EQ(levelStart->frame, start->frame);
        EXPECT_EQ(play->frame, start->frame);
        EXPECT_NEAR(boatStarted->seconds - solved->seconds, 0.3, 1.5 * kFrame);
        EXPECT_NEAR(success->seconds - reached->seconds, 0.5, 1.5 * kFrame);
        EXPECT_GT(result->frame, success->frame);
        EXPECT_NEAR(end->seconds - success->seconds, 1.5, 1.5 * kFrame);
        EXPECT_NEAR(back->seconds - reached->seconds, 1.0, 1.5 * kFrame);
        EXPECT_NEAR(confetti->seconds - returned->seconds, 1.0 / 1.5, 2.5 * kFrame);
        EXPECT_EQ(First(level, "level result fail"), nullptr);
    }
    EXPECT_EQ(First(levels[3], "state initialization"), nullptr) << "it stops right after the third next level";

    const GameRun rerun = RunGame("--headless --levels 1 --seconds 2 --timeline --data-dir " + dataDir);
    ASSERT_EQ(rerun.status, 0) << rerun.out;
    const auto events = ParseTimeline(rerun.out);
    const Event* text = nullptr;
    for (const Event& e : events)
        if (e.what.rfind("level text", 0) == 0 && !text) text = &e;
    ASSERT_NE(text, nullptr) << rerun.out;
    EXPECT_EQ(text->what, "level text LEVEL 4");
}

TEST_F(HeadlessGameTest, WithoutAPlayerTheGameWaitsAtTheMenu) {
    const GameRun run = RunGame("--headless --seconds 1.5 --timeline --data-dir " + dataDir);
    ASSERT_EQ(run.status, 0);
    const auto events = ParseTimeline(run.out);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().what, "level text LEVEL 1");
    EXPECT_NE(First(events, "state menuIdle"), nullptr);
    EXPECT_EQ(First(events, "state gameStart"), nullptr);
}

TEST_F(HeadlessGameTest, BadCommandLinesAreRefusedWithStatusTwo) {
    const struct {
        const char* arguments;
        const char* says;
    } table[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--headless --seconds", "--seconds needs a value"},
        {"--headless --seconds -1", "not '-1'"},
        {"--headless --levels x", "--levels wants a whole number"},
        {"--headless --levels 0", "--levels wants a whole number"},
        {"--headless --levels 5000", "from 1 to 1000"},
        {"--headless --data-dir", "--data-dir needs a value"},
        // An option where a value belongs is not taken as the value.
        {"--data-dir --headless", "--data-dir needs a value, not the option '--headless'"},
        {"--headless --screenshot --seconds 1", "--screenshot needs a value"},
        // Only plain decimal numbers in range.
        {"--headless --seconds 1e308", "plain number of seconds"},
        {"--headless --seconds 0x10", "not '0x10'"},
        {"--headless --seconds ' 5'", "not ' 5'"},
        {"--headless --seconds 5.", "not '5.'"},
        {"--headless --seconds 100000", "up to 86400"},
        {"--headless --seconds 0", "above 0"},
        {"--headless --screenshot shot.png --seconds 1", "it cannot go with --headless"},
        {"--headless \"$(printf -- '--\\033[2J')\"", "unknown option '--\\x1b[2J'"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.arguments);
        const GameRun run = RunGame(row.arguments, /*withErrors=*/true);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.out.find("bear-rescue: "), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(row.says), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("usage:"), std::string::npos) << run.out;
    }
}

TEST_F(HeadlessGameTest, RepeatedOptionsWarnAndTheLastOneCounts) {
    const GameRun run = RunGame("--headless --seconds 30 --seconds 0.5 --timeline --timeline --data-dir " + dataDir,
                                /*withErrors=*/true);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("bear-rescue: warning: --seconds is given more than once; the last one counts"),
              std::string::npos) << run.out;
    EXPECT_NE(run.out.find("warning: --timeline is given more than once"), std::string::npos) << run.out;
    const auto events = ParseTimeline(run.out);
    ASSERT_FALSE(events.empty());
    EXPECT_LE(events.back().seconds, 0.5 + kFrame) << "the second --seconds counts";
}

TEST_F(HeadlessGameTest, TheUsageNamesTheTimeCapOfLevels) {
    const GameRun run = RunGame("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("give up after N x 120 s of game time"), std::string::npos) << run.out;
}

// Without playable level files the game says which folder it looked in and plays on.
TEST_F(HeadlessGameTest, AFolderWithoutPlayableLevelsIsNamedAndTheBuiltInLevelPlays) {
    const std::string levels = dataDir + "/content/levels";
    fs::create_directories(levels);
    std::FILE* solved = std::fopen((levels + "/01_solved.level").c_str(), "w");
    ASSERT_NE(solved, nullptr);
    std::fputs("water:\nS D\n. .\n", solved);  // no chunks: already solved, so not playable
    std::fclose(solved);
    const struct {
        std::string contentDir;
        std::string says;
    } table[] = {
        {dataDir + "/content", "bear-rescue: level refused: " + levels + "/01_solved.level: the level starts solved"},
        {dataDir + "/content", "bear-rescue: none of the 1 level files in '" + levels + "' can be played; playing the built-in level"},
        {dataDir + "/absent", "bear-rescue: no levels folder at '" + dataDir + "/absent/levels'; playing the built-in level"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.contentDir);
        ::setenv("BEAR_CONTENT_DIR", row.contentDir.c_str(), 1);
        const GameRun run = RunGame("--headless --autoplay --levels 1 --timeline --data-dir " + dataDir + "/store",
                                    /*withErrors=*/true);
        ::unsetenv("BEAR_CONTENT_DIR");
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_NE(run.out.find(row.says), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("level result success"), std::string::npos) << "the built-in level is played\n" << run.out;
    }
}

TEST_F(HeadlessGameTest, AnUnusableDataFolderIsReportedNotCrashedOn) {
    const std::string file = dataDir + "/not-a-folder";
    FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    const GameRun run = RunGame("--headless --seconds 1 --data-dir " + file);
    EXPECT_EQ(run.status, 1);
}

}  // namespace
