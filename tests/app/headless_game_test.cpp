/*
 * Runs the built game as a separate process and judges it from outside, by its exit status, its
 * printed text and what it leaves in its data folder. RunGame builds the shell command,
 * ParseTimeline turns the printed timeline into Event records, and First, IndexOf and SplitByScene
 * search those records for order and timing. The fixture makes a fresh temporary folder for each
 * test, so two runs inside one test share stored progress while separate tests do not. Some tests
 * also open the preference store directly, to prepare it before the game starts or to read it
 * after the game has ended.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "content/level_library.h"
#include "engine/prefs/preference_store.h"
#include "flow/level_stars_presenter.h"
#include "support/command_run.h"

namespace {

namespace fs = std::filesystem;

// One frame at 60 per second, about 0.0167 s. Timing tolerances are given as multiples of it,
// because events fall on frames and not on exact times.
constexpr double kFrame = 1.0 / 60.0;

using GameRun = testing_support::CommandRun;
using testing_support::RunCommand;

fs::path GameExecutable() { return testing_support::BuiltExecutable("bear-rescue"); }

// Runs the game and collects its standard output (and its errors too when asked), with
// `environment` ("NAME=value ...") set for it.
GameRun RunGame(const std::string& arguments, bool withErrors = false, const std::string& environment = "") {
    // The string is read by a shell, so `arguments` is shell text: quotes, substitutions and
    // redirects in it take effect, and a path with a space would split in two. `env` sets the
    // variables for this one process and leaves the test's own environment as it was.
    return RunCommand((environment.empty() ? "" : "env " + environment + " ") + GameExecutable().string() + " " +
                      arguments + (withErrors ? " 2>&1" : " 2>/dev/null"));
}

// One timeline line: the line "2.5 150 state menuIdle" becomes seconds 2.5, frame 150 and what
// "state menuIdle".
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
        // A line that does not begin with two numbers is skipped, so warnings and notices mixed in
        // through `withErrors` do not turn into events.
        if (!(fields >> e.seconds >> e.frame)) continue;
        // The rest of the line is taken whole after its leading blanks, because event names
        // contain spaces and are later compared exactly.
        std::getline(fields >> std::ws, e.what);
        events.push_back(e);
    }
    return events;
}

// The events of one level: from a scene load up to the next one.
std::vector<std::vector<Event>> SplitByScene(const std::vector<Event>& events) {
    std::vector<std::vector<Event>> levels;
    for (const Event& e : events) {
        // A load opens a new group and is also its first event. Events before the first load
        // belong to no group and are dropped: a, load, b, load, c gives {load, b} and {load, c}.
        if (e.what.rfind("scene loaded", 0) == 0) levels.emplace_back();
        if (!levels.empty()) levels.back().push_back(e);
    }
    return levels;
}

// The match is on the whole text, not a prefix. The pointer leads into `events`, so it holds only
// while that vector lives unchanged; null means the event did not occur.
const Event* First(const std::vector<Event>& events, const std::string& what) {
    for (const Event& e : events)
        if (e.what == what) return &e;
    return nullptr;
}

class HeadlessGameTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, but TearDown still runs; `dataDir` is
    // then empty and nothing is removed.
    void SetUp() override {
        ASSERT_TRUE(fs::exists(GameExecutable())) << "build bear-rescue first: " << GameExecutable();
        // mkdtemp writes the folder's real name over the X characters, so this has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/bear-rescue-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataDir = pattern;
    }
    void TearDown() override {
        // With an error code remove_all does not throw on a file system error, so a failed
        // clean-up does not fail the test.
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }
    std::string dataDir;
};

// Index of the first event named `what` at or after `from`; the event count when there is none.
size_t IndexOf(const std::vector<Event>& events, const std::string& what, size_t from = 0) {
    // Searches can be chained: a miss returns the event count, a search starting there finds
    // nothing and returns it again, so checking the last index of a chain covers the whole chain.
    for (size_t i = from; i < events.size(); ++i)
        if (events[i].what == what) return i;
    return events.size();
}

// How often each stored event occurs, by "sdk name" plus its level number when it has one.
std::map<std::string, int> StoredEventCounts(const std::string& dataDir) {
    // The stored events are read through the separate export tool, one JSON object per line, after
    // the game process has ended.
    const GameRun exported = RunCommand(testing_support::BuiltExecutable("bear-rescue-events").string() +
                                        " export --data-dir " + dataDir + " 2>/dev/null");
    std::map<std::string, int> counts;
    std::istringstream lines(exported.out);
    std::string line;
    while (std::getline(lines, line)) {
        // The `false` turns parse exceptions off: a line that is not JSON comes back as a
        // discarded value and is skipped.
        const nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_discarded()) continue;
        // A level start for level 2 is counted under "level_progress level_start 2"; an event
        // without a level keeps just "sdk name".
        std::string key = e.value("sdk", "") + " " + e.value("name", "");
        if (e.contains("parameters") && e["parameters"].contains("level"))
            key += " " + std::to_string(e["parameters"]["level"].get<int>());
        ++counts[key];
    }
    return counts;
}

TEST_F(HeadlessGameTest, TheStartUpAnnouncesDataLoadedThenSceneLoadedBeforeTheFirstScene) {
    const GameRun run = RunGame("--headless --seconds 0.1 --timeline --data-dir " + dataDir);
    ASSERT_EQ(run.status, 0) << run.out;
    const auto events = ParseTimeline(run.out);
    // This has to be an ASSERT, since the lines below index the first three events without a
    // further check.
    ASSERT_GE(events.size(), 3u) << run.out;
    EXPECT_EQ(events[0].what, "EventRaised = OnDataLoadedEvent") << run.out;
    EXPECT_EQ(events[1].what, "EventRaised = OnSceneLoadedEvent") << run.out;
    EXPECT_EQ(events[2].what, "scene loaded 0") << run.out;
    EXPECT_EQ(events[1].frame, 0) << "before the first frame";
}

TEST_F(HeadlessGameTest, TheRunKeepsALogInItsDataFolderAsTheWindowDoes) {
    const GameRun run = RunGame("--headless --autoplay --levels 1 --data-dir " + dataDir);
    ASSERT_EQ(run.status, 0) << run.out;
    std::ifstream in(dataDir + "/log.txt");
    // The empty braces make the end-of-stream iterator. If the log file is missing the string is
    // empty, and both searches below fail.
    const std::string log((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(log.find("LevelStarted 1"), std::string::npos) << log;
    EXPECT_NE(log.find("LevelCompleted 1"), std::string::npos) << log;
}

TEST_F(HeadlessGameTest, ThreeAutoplayedLevelsFollowTheRescueTimelineAndARerunGoesOnAtLevelFour) {
    const GameRun run = RunGame("--headless --autoplay --levels 3 --timeline --data-dir " + dataDir);
    ASSERT_EQ(run.status, 0) << run.out;
    const std::vector<Event> all = ParseTimeline(run.out);
    ASSERT_FALSE(all.empty());
    // The SDK's splash, its readiness, the transition scene, then the game scene.
    const size_t splash = IndexOf(all, "scene loaded 0");
    ASSERT_LT(splash, all.size()) << run.out;
    // Each search starts where the previous one ended, so finding the game scene at all proves the
    // order splash, ready, transition, game.
    const size_t ready = IndexOf(all, "sdk ready", splash);
    const size_t transition = IndexOf(all, "scene loaded 1", ready);
    const size_t game = IndexOf(all, "scene loaded 2", transition);
    ASSERT_LT(game, all.size()) << run.out;
    EXPECT_EQ(all[transition].frame + 1, all[game].frame) << "the transition scene moves on at once";
    // Cutting here keeps the splash and transition loads from being counted as levels by
    // SplitByScene.
    const std::vector<Event> played(all.begin() + static_cast<long>(game), all.end());
    const auto levels = SplitByScene(played);
    // Three played levels plus a fourth group, opened by the load after the third. The code below
    // indexes groups 0 to 3, so a wrong count must stop the test here.
    ASSERT_EQ(levels.size(), 4u) << "three levels and the scene loaded after the third next level\n" << run.out;

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1) + "\n" + run.out);
        const auto& level = levels[i];
        // Looking only inside this level's group keeps a state of the same name in another level
        // from being picked up.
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
        // Everything below dereferences these pointers, so one missing event has to end the test
        // at this point.
        ASSERT_TRUE(menu && start && levelStart && play && text && solved && boatStarted && reached && success &&
                    result && end && back && returned && confetti);
        EXPECT_GE(start->frame, menu->frame);
        EXPECT_EQ(levelStart->frame, start->frame);
        EXPECT_EQ(play->frame, start->frame);
        // 1.5 frames is 0.025 s, enough for an event that lands one frame early or late but not
        // two.
        EXPECT_NEAR(boatStarted->seconds - solved->seconds, 0.3, 1.5 * kFrame);
        // Taking the moment the boat reaches the bear as 0, the success comes at 0.5 s, the boat
        // turns back at 1.0 s and the level end follows at 0.5 + 1.5 = 2.0 s.
        EXPECT_NEAR(success->seconds - reached->seconds, 0.5, 1.5 * kFrame);
        EXPECT_GT(result->frame, success->frame);
        EXPECT_NEAR(end->seconds - success->seconds, 1.5, 1.5 * kFrame);
        EXPECT_NEAR(back->seconds - reached->seconds, 1.0, 1.5 * kFrame);
        // 1.0 / 1.5 is about 0.667 s; the tolerance here is wider, 2.5 frames or about 0.042 s.
        EXPECT_NEAR(confetti->seconds - returned->seconds, 1.0 / 1.5, 2.5 * kFrame);
        EXPECT_EQ(First(level, "level result fail"), nullptr);
        const std::string number = std::to_string(i + 1);
        const Event* reportedStart = First(level, "analytics level start " + number);
        const Event* reportedComplete = First(level, "analytics level complete " + number);
        ASSERT_TRUE(reportedStart && reportedComplete);
        // The reports must fall on the very frame of the state change they belong to: the start
        // with gamePlay, the completion with levelResult.
        EXPECT_EQ(reportedStart->frame, play->frame);
        EXPECT_EQ(reportedComplete->frame, result->frame);
    }
    EXPECT_EQ(First(levels[3], "state initialization"), nullptr) << "it stops right after the third next level";

    // Every SDK call of the run is stored once: the modules' starts, the game start, per level
    // its start and completion with the number the player saw, and the ads: both placements
    // load, and none shows. The third level's interstitial waits for the move to the fourth,
    // where the run stops, and the menu's banner never shows, as autoplay starts at once.
    const std::map<std::string, int> stored = StoredEventCounts(dataDir);
    const std::map<std::string, int> expected = {
        {"ad_mediation ad_load_requested", 2}, {"ad_mediation ad_loaded", 2},
        {"attribution start", 1},           {"product_analytics initialize", 1}, {"social initialize", 1},
        {"social activate_app", 1},         {"level_progress game_start", 1},    {"level_progress level_start 1", 1},
        {"level_progress level_complete 1", 1}, {"level_progress level_start 2", 1},
        {"level_progress level_complete 2", 1}, {"level_progress level_start 3", 1},
        {"level_progress level_complete 3", 1}};
    // Whole maps are compared, so an event that is not listed fails the test just as a missing or
    // doubled one does.
    EXPECT_EQ(stored, expected);

    // The same data folder without --autoplay: three completed levels are stored, so the first
    // level text of this run must name level 4.
    const GameRun rerun = RunGame("--headless --levels 1 --seconds 3 --timeline --data-dir " + dataDir);
    ASSERT_EQ(rerun.status, 0) << rerun.out;
    const auto events = ParseTimeline(rerun.out);
    const Event* text = nullptr;
    // The `!text` test keeps the first match; later level texts do not replace it.
    for (const Event& e : events)
        if (e.what.rfind("level text", 0) == 0 && !text) text = &e;
    ASSERT_NE(text, nullptr) << rerun.out;
    EXPECT_EQ(text->what, "level text LEVEL 4");
}

TEST_F(HeadlessGameTest, WithoutAPlayerTheGameWaitsAtTheMenu) {
    const GameRun run = RunGame("--headless --seconds 2.5 --timeline --data-dir " + dataDir);
    ASSERT_EQ(run.status, 0);
    const auto events = ParseTimeline(run.out);
    ASSERT_FALSE(events.empty());
    // The level text being the very last event shows that nothing more happened in the 2.5 s, not
    // merely that no game started.
    EXPECT_EQ(events.back().what, "level text LEVEL 1");
    EXPECT_NE(First(events, "state menuIdle"), nullptr);
    EXPECT_EQ(First(events, "state gameStart"), nullptr);
}

TEST_F(HeadlessGameTest, BadCommandLinesAreRefusedWithStatusTwo) {
    // The rows are shell text. In ' 5' the quotes carry the leading blank into the argument, and
    // the printf row builds a real escape character, octal 033, which the message must show as the
    // visible text \x1b.
    const struct {
        const char* arguments;
        const char* says;
    } table[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--headless --seconds", "--seconds needs a value"},
        {"--headless --seconds -1", "not '-1'"},
        {"--headless --levels x", "--levels wants a whole number"},
        {"--headless --levels 0", "--levels wants a whole number"},
        {"--headless --levels 5000000", "from 1 to 1000000"},
        {"--headless --data-dir", "--data-dir needs a value"},
        // An option where a value belongs is not taken as the value.
        {"--data-dir --headless", "--data-dir needs a value, not the option '--headless'"},
        {"--headless --screenshot --seconds 1", "--screenshot needs a value"},
        // Only plain decimal numbers in range.
        {"--headless --seconds 1e308", "plain number of seconds"},
        {"--headless --seconds 0x10", "not '0x10'"},
        {"--headless --seconds ' 5'", "not ' 5'"},
        {"--headless --seconds 5.", "not '5.'"},
        {"--headless --seconds 1000000", "up to 604800"},
        {"--headless --seconds 0", "above 0"},
        {"--headless --screenshot shot.png --seconds 1", "it cannot go with --headless"},
        {"--headless \"$(printf -- '--\\033[2J')\"", "unknown option '--\\x1b[2J'"},
    };
    // Each row needs four things together: status 2, the program's name, the row's own reason and
    // the usage text. Errors are merged into the output so that all of them can be found there.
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
    // The warnings are found in the merged output, and ParseTimeline below passes over them
    // because they do not begin with two numbers.
    EXPECT_NE(run.out.find("bear-rescue: warning: --seconds is given more than once; the last one counts"),
              std::string::npos) << run.out;
    EXPECT_NE(run.out.find("warning: --timeline is given more than once"), std::string::npos) << run.out;
    const auto events = ParseTimeline(run.out);
    ASSERT_FALSE(events.empty());
    // The limit is 0.5 s plus one frame, about 0.517 s, so any event later than that, as the first
    // value of 30 would allow, fails the check.
    EXPECT_LE(events.back().seconds, 0.5 + kFrame) << "the second --seconds counts";
}

TEST_F(HeadlessGameTest, TheUsageNamesTheTimeCapOfLevels) {
    // Errors are not collected here, so the help has to arrive on standard output to be found.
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
    // The first two rows run on the same folder and look for different lines: one that names the
    // refused file, one that sums up the folder. The third names a folder that does not exist.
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
        // The data folder is a subfolder of its own, apart from the content folders that the rows
        // point at.
        const GameRun run = RunGame("--headless --autoplay --levels 1 --timeline --data-dir " + dataDir + "/store",
                                    /*withErrors=*/true, "BEAR_CONTENT_DIR=" + row.contentDir);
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
    // Exactly 1 is wanted, which sets this failure apart from the 2 of a refused command line.
    EXPECT_EQ(run.status, 1);
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    // The search goes on one character after each hit, so overlapping matches count: "aa" occurs
    // twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The level index a store holds, read the way the game reads it; -1 when it holds none.
int StoredLevel(const std::string& storePath) {
    engine::SqlitePreferenceBackend store(storePath);
    const engine::PreferenceValue* v = store.Find("levelIndexDisplayed");
    // The number is copied out before `store` is closed at the end of the function. std::get
    // throws when the entry holds another type than int, which fails the test and does not pass
    // for "none".
    return v ? std::get<int>(*v) : -1;
}

TEST_F(HeadlessGameTest, ADemoWithoutADataFolderLeavesThePlayersProgressAlone) {
    const std::string userStore = dataDir + "/bear-rescue/preferences.sqlite";
    fs::create_directories(dataDir + "/bear-rescue");
    { engine::SqlitePreferenceBackend(userStore).Set("levelIndexDisplayed", 4); }
    // The bytes are read after the temporary backend above is gone, so the snapshot includes
    // everything that preparing the store wrote.
    const std::string before = [&] {
        std::ifstream in(userStore, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // No --data-dir is given, as that is the case under test. Both variables point into the
    // temporary folder, so the prepared store stands in the player's place and the real home
    // folder is not used.
    const GameRun run = RunGame("--headless --autoplay --levels 2 --timeline", false,
                                "XDG_DATA_HOME=" + dataDir + " HOME=" + dataDir);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("level text LEVEL 1\n"), std::string::npos) << "a demo starts afresh\n" << run.out;
    // This opens the same file before its bytes are compared, so the comparison below relies on a
    // plain read leaving the file unchanged.
    EXPECT_EQ(StoredLevel(userStore), 4);
    std::ifstream in(userStore, std::ios::binary);
    // EXPECT_TRUE on the comparison, where EXPECT_EQ would print both binary files into the
    // failure message.
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == before) << "the player's store was written";
    // SQLite can keep fresh writes in a separate "-wal" file; one left behind would be a write
    // that comparing the main file does not show.
    EXPECT_FALSE(fs::exists(userStore + "-wal"));
}

TEST_F(HeadlessGameTest, WithoutADisplayTheHintNamesACommandThatWorksFromAnotherFolder) {
    // Both display names are emptied and SDL is held to x11, so no window can open even when the
    // tests run on a desktop.
    const GameRun run = RunGame("--seconds 1", true, "DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER=x11");
    EXPECT_EQ(run.status, 1) << run.out;
    std::smatch hint;
    // The dot does not match a line break, so the group holds the command up to the end of its
    // line.
    ASSERT_TRUE(std::regex_search(run.out, hint, std::regex("play without a window with: (.*)"))) << run.out;
    // Starting from "/" makes a hint with a relative path fail. The added --data-dir keeps this
    // run's store inside the test's folder.
    const GameRun rerun =
        RunCommand("cd / && XDG_DATA_HOME=" + dataDir + " " + hint[1].str() + " --data-dir " + dataDir + "/hint");
    EXPECT_EQ(rerun.status, 0) << hint[1].str() << "\n" << rerun.out;
    EXPECT_NE(rerun.out.find("state levelEnd"), std::string::npos) << rerun.out;
}

TEST_F(HeadlessGameTest, AStoredCountBeyondThirtyTwoBitsKeepsTheProgressInsteadOfResettingIt) {
    const std::string store = dataDir + "/preferences.sqlite";
    { engine::SqlitePreferenceBackend(store).Set("other", 1); }
    // The block above has already created the store and its table. Plain SQL is needed for the row
    // because 4294967295 does not fit the int that Set is given elsewhere.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs (key, kind, ival) VALUES ('levelIndexDisplayed', 0, 4294967295)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const GameRun run = RunGame("--headless --seconds 2.5 --timeline --data-dir " + dataDir, true);
    ASSERT_EQ(run.status, 0) << run.out;
    // 2147483648 is one more than the largest int: the stored value is held at 2147483647, and the
    // shown number, one above the index, must not wrap to a negative one.
    EXPECT_NE(run.out.find("level text LEVEL 2147483648\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("out of the int range"), std::string::npos) << "the odd value is named\n" << run.out;
}

// `make` puts the trouble at the store's path before the game starts, and `notice` is the text
// expected on screen. `name` becomes part of the test's name, so it may hold only letters, digits
// and underscores and must differ from the others.
struct TroubledStoreCase {
    const char* name;
    std::function<void(const std::string& store)> make;
    const char* notice;
};

class TroubledStoreGameTest : public HeadlessGameTest, public ::testing::WithParamInterface<TroubledStoreCase> {};

TEST_P(TroubledStoreGameTest, TheGamePlaysOnAndSaysSoOnceInTheLogAndOnceOnScreen) {
    const TroubledStoreCase c = GetParam();
    c.make(dataDir + "/preferences.sqlite");
    const GameRun run = RunGame("--headless --autoplay --levels 2 --timeline --data-dir " + dataDir, true);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(Count(run.out, "notice " + std::string(c.notice)), 1u) << run.out;
    // The comparison is on text, since one side is a std::string, and adds 0 or 1: two error lines
    // are expected for the cases that cannot save, one for the damaged store.
    EXPECT_EQ(Count(run.out, "[Error] Preferences: "), 1u + (c.notice == std::string(engine::kProgressNotSavedNotice)))
        << "one line when it happens, and at quitting one that this session's changes are lost\n"
        << run.out;
    EXPECT_EQ(Count(run.out, "state levelEnd"), 2u) << run.out;
}

// The link points into a folder that does not exist, so a file cannot be created through it
// either. The damaged case is an ordinary file whose content is not a database.
const TroubledStoreCase kTroubledStores[] = {
    {"FolderInTheStoresPlace", [](const std::string& store) { fs::create_directory(store); },
     engine::kProgressNotSavedNotice},
    {"DanglingLink", [](const std::string& store) { fs::create_symlink(store + ".gone/x", store); },
     engine::kProgressNotSavedNotice},
    {"Damaged", [](const std::string& store) { std::ofstream(store) << "no database"; }, engine::kProgressResetNotice},
};

INSTANTIATE_TEST_SUITE_P(Cases, TroubledStoreGameTest, ::testing::ValuesIn(kTroubledStores),
                         [](const auto& info) { return std::string(info.param.name); });

// The game killed at random moments of autoplay: the store is never found damaged, the level
// count never goes back, and every level the game said was saved is there.
TEST_F(HeadlessGameTest, RandomKillsDuringPlayLoseNoSavedProgress) {
    const std::string store = dataDir + "/preferences.sqlite";
    // The seed in the trace repeats the drawn numbers, but not the exact moment of a kill, which
    // also depends on the speed of the machine.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // A run is killed at a random moment after it has saved a random number of levels, so that
    // it gets somewhere however slow the build or busy the machine; a run that hangs is killed
    // at a deadline.
    std::uniform_int_distribution<int> savesBeforeKill(0, 2);
    std::uniform_int_distribution<int> extraMs(0, 300);
    constexpr std::chrono::seconds kRunDeadline{20};
    // Entry i has to be the level played at index i, because the check at the end of each round
    // looks up the best of every index below the stored count. A count beyond this list is checked
    // only as far as the list goes.
    std::vector<std::string> shippedLevels;
    for (const std::string& file : content::LevelLibrary::FilesIn(content::LevelLibrary::DefaultFolder()))
        shippedLevels.push_back(fs::path(file).filename().string());
    ASSERT_FALSE(shippedLevels.empty()) << "no shipped levels found";
    // Both values carry over from round to round: the data folder stays the same, so each run goes
    // on from what the killed one left.
    int stored = -1;  // no store yet
    int savedEver = -1;
    const std::regex savedLine("progress saved (\\d+)");
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The game's standard output goes into the pipe. After the dup2 the child needs
            // neither of the original ends.
            dup2(fds[1], 1);
            close(fds[0]);
            close(fds[1]);
            const std::string game = GameExecutable().string();
            execl(game.c_str(), game.c_str(), "--headless", "--autoplay", "--levels", "100000", "--timeline",
                  "--data-dir", dataDir.c_str(), static_cast<char*>(nullptr));
            // Reached only when execl fails. _exit leaves without running the clean-up of the test
            // program that fork copied; the parent then sees a normal exit and fails at the
            // WIFSIGNALED check.
            _exit(127);
        }
        // The parent must give up its write end, or read would never report the end of the output
        // after the game is gone.
        close(fds[1]);
        std::string out;
        char buffer[4096];
        const size_t saves = static_cast<size_t>(savesBeforeKill(random));
        const auto hardDeadline = std::chrono::steady_clock::now() + kRunDeadline;
        auto deadline = hardDeadline;
        bool counting = true;
        for (auto now = std::chrono::steady_clock::now(); now < deadline; now = std::chrono::steady_clock::now()) {
            // The loop has two phases: wait for the drawn number of saves, then a drawn extra
            // time. With 2 saves and 150 ms, the kill comes 150 ms after the second save line was
            // seen. With 0 saves the condition holds at once, so the kill can fall into the
            // start-up.
            if (counting && Count(out, "progress saved ") >= saves) {
                counting = false;
                // The minimum keeps the extra time from reaching past the round's hard deadline.
                deadline = std::min(hardDeadline, now + std::chrono::milliseconds(extraMs(random)));
                continue;
            }
            pollfd p{fds[0], POLLIN, 0};
            const int wait = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count());
            // The cast above rounds down, so 0.4 ms would become 0 and the loop would spin; the
            // added 1 makes poll wait. A timeout or an interrupted call just goes back to the
            // deadline check.
            if (poll(&p, 1, wait + 1) <= 0) continue;
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            out.append(buffer, static_cast<size_t>(n));
        }
        // SIGKILL cannot be caught, so the game gets no chance to finish a write or close its
        // store.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Lines printed shortly before the kill may still be in the pipe, and the saves they
        // announce have to count. The read ends by itself because the dead child no longer holds
        // the write end.
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before it was killed\n" << out;

        // A line cut off by the kill does no harm: "progress saved 12" cut to "progress saved 1"
        // gives a smaller number, which cannot raise the maximum wrongly.
        for (auto it = std::sregex_iterator(out.begin(), out.end(), savedLine);
             it != std::sregex_iterator(); ++it)
            savedEver = std::max(savedEver, std::stoi((*it)[1].str()));
        const int now = StoredLevel(store);
        ASSERT_FALSE(fs::exists(store + ".unreadable")) << "the store was found damaged";
        ASSERT_GE(now, stored) << "progress went back";
        // The store may be ahead of the printed number, as the kill can fall between the write and
        // the message, but it may not be behind.
        ASSERT_GE(now, savedEver) << "a level the game said was saved is missing";
        // Each level the counter has passed keeps its score: written before the counter moved.
        for (int level = 0; level < now && level < static_cast<int>(shippedLevels.size()); ++level)
            ASSERT_TRUE(engine::SqlitePreferenceBackend(store).Find(LevelStarsPresenter::BestKey(shippedLevels[level])))
                << "level " << level + 1 << " was passed but lost its best";
        stored = now;
    }
    RecordProperty("levelsSaved", stored);
    // Without this the test would pass even if no run had ever saved anything, since the checks
    // above would have nothing to compare.
    EXPECT_GT(savedEver, 0) << "no run got as far as saving a level";
}

}  // namespace

TEST_F(HeadlessGameTest, InterstitialsWaitForTheFirstMinutesAndTheSixthLevelAndComeTwoMinutesApart) {
    // 30 levels at about 13 s make some 390 s. The first ad can come from 180 s, the second from
    // about 300 s, and a third would need about 420 s, which the run does not reach.
    const GameRun run = RunGame("--headless --autoplay --levels 30 --timeline --data-dir " + dataDir);
    ASSERT_EQ(run.status, 0) << run.out;
    int completed = 0, shown = 0, refused = 0;
    bool atLevelEnd = false;
    // -1 stands for "none closed yet", so the gap is checked only from the second ad on.
    double lastClosed = -1.0;
    for (const Event& e : ParseTimeline(run.out)) {
        if (e.what.rfind("analytics level complete", 0) == 0) ++completed;
        // The flag covers the time from the level's end to the next scene load. It is updated
        // before the ad checks, and any interstitial event inside that time, a refusal included,
        // is an error.
        if (e.what == "state levelEnd") atLevelEnd = true;
        if (e.what.rfind("scene loaded", 0) == 0) atLevelEnd = false;
        if (e.what.rfind("ad interstitial", 0) != 0) continue;
        EXPECT_FALSE(atLevelEnd) << "over the level's end: " << e.what << " at " << e.seconds << " s";
        if (e.what.rfind("ad interstitial refused by pacing", 0) == 0) ++refused;
        if (e.what == "ad interstitial closed") lastClosed = e.seconds;
        if (e.what != "ad interstitial shown") continue;
        ++shown;
        // The shipped pacing (content/sdk/remote_config.json): none in the first three minutes
        // or before the sixth level is done, then two minutes from one's end to the next.
        EXPECT_GE(e.seconds, 180.0) << run.out;
        EXPECT_GE(completed, 6) << run.out;
        if (lastClosed >= 0.0) {
            // The gap runs from the closing of one ad to the showing of the next: closed at 200 s
            // and shown at 325 s gives 125 s, which passes.
            EXPECT_GE(e.seconds - lastClosed, 120.0) << run.out;
        }
    }
    // Levels end about 13 s apart: the run of 30 reaches two of them and refuses those between.
    EXPECT_EQ(shown, 2) << run.out;
    EXPECT_GT(refused, 0) << run.out;
    const std::map<std::string, int> stored = StoredEventCounts(dataDir);
    // `at` throws when the event was never stored, which fails the test. Equal counts for
    // displayed and hidden mean that each ad shown was also closed.
    EXPECT_EQ(stored.at("ad_mediation ad_displayed"), shown);
    EXPECT_EQ(stored.at("ad_mediation ad_hidden"), shown);
}
