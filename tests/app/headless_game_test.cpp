#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;

// The executables built next to this test program.
fs::path AppExecutable(const char* name) { return fs::canonical("/proc/self/exe").parent_path().parent_path() / "app" / name; }
fs::path GameExecutable() { return AppExecutable("bear-rescue"); }

struct GameRun {
    int status = -1;
    std::string out;
};

// Runs a program and collects its standard output (and its errors too when asked).
GameRun RunProgram(const fs::path& program, const std::string& arguments, bool withErrors) {
    GameRun run;
    const std::string command = program.string() + " " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

GameRun RunGame(const std::string& arguments, bool withErrors = false) {
    return RunProgram(GameExecutable(), arguments, withErrors);
}

// How often each stored event occurs, by "sdk name" plus its level number when it has one.
std::map<std::string, int> StoredEventCounts(const std::string& dataDir) {
    const GameRun exported = RunProgram(AppExecutable("bear-rescue-events"), "export --data-dir " + dataDir, false);
    std::map<std::string, int> counts;
    std::istringstream lines(exported.out);
    std::string line;
    while (std::getline(lines, line)) {
        const nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_discarded()) continue;
        std::string key = e.value("sdk", "") + " " + e.value("name", "");
        if (e.contains("parameters") && e["parameters"].contains("level"))
            key += " " + std::to_string(e["parameters"]["level"].get<int>());
        ++counts[key];
    }
    return counts;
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

// Index of the first event named `what` at or after `from`; the event count when there is none.
size_t IndexOf(const std::vector<Event>& events, const std::string& what, size_t from = 0) {
    for (size_t i = from; i < events.size(); ++i)
        if (events[i].what == what) return i;
    return events.size();
}

TEST_F(HeadlessGameTest, ThreeAutoplayedLevelsFollowTheRescueTimelineAndARerunGoesOnAtLevelFour) {
    const GameRun run = RunGame("--headless --autoplay --levels 3 --timeline --data-dir " + dataDir);
    ASSERT_EQ(run.status, 0) << run.out;
    const std::vector<Event> all = ParseTimeline(run.out);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front().what, "scene loaded 0");
    // The SDK's splash, its readiness, the transition scene, then the game scene.
    const size_t ready = IndexOf(all, "sdk ready");
    const size_t transition = IndexOf(all, "scene loaded 1", ready);
    const size_t game = IndexOf(all, "scene loaded 2", transition);
    ASSERT_LT(game, all.size()) << run.out;
    EXPECT_EQ(all[transition].frame + 1, all[game].frame) << "the transition scene moves on at once";
    const std::vector<Event> played(all.begin() + static_cast<long>(game), all.end());
    const auto levels = SplitByScene(played);
    ASSERT_EQ(levels.size(), 4u) << "three levels and the scene loaded after the third next level\n" << run.out;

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
        const std::string number = std::to_string(i + 1);
        const Event* reportedStart = First(level, "analytics level start " + number);
        const Event* reportedComplete = First(level, "analytics level complete " + number);
        ASSERT_TRUE(reportedStart && reportedComplete);
        EXPECT_EQ(reportedStart->frame, play->frame);
        EXPECT_EQ(reportedComplete->frame, result->frame);
    }
    EXPECT_EQ(First(levels[3], "state initialization"), nullptr) << "it stops right after the third next level";

    // Every SDK call of the run is stored once: the modules' starts, the game start, per level
    // its start and completion with the number the player saw, and the ads: both placements
    // load, the third level's interstitial is shown and closed, and its reload is still on the
    // way when the run ends. The menu's banner never shows, as autoplay starts at once.
    const std::map<std::string, int> stored = StoredEventCounts(dataDir);
    const std::map<std::string, int> expected = {
        {"ad_mediation ad_load_requested", 3}, {"ad_mediation ad_loaded", 2},
        {"ad_mediation ad_displayed", 1},      {"ad_mediation ad_hidden", 1},
        {"attribution start", 1},           {"product_analytics initialize", 1}, {"social initialize", 1},
        {"social activate_app", 1},         {"level_progress game_start", 1},    {"level_progress level_start 1", 1},
        {"level_progress level_complete 1", 1}, {"level_progress level_start 2", 1},
        {"level_progress level_complete 2", 1}, {"level_progress level_start 3", 1},
        {"level_progress level_complete 3", 1}};
    EXPECT_EQ(stored, expected);

    const GameRun rerun = RunGame("--headless --levels 1 --seconds 3 --timeline --data-dir " + dataDir);
    ASSERT_EQ(rerun.status, 0) << rerun.out;
    const auto events = ParseTimeline(rerun.out);
    const Event* text = nullptr;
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
    EXPECT_EQ(events.back().what, "level text LEVEL 1");
    EXPECT_NE(First(events, "state menuIdle"), nullptr);
    EXPECT_EQ(First(events, "state gameStart"), nullptr);
}

TEST_F(HeadlessGameTest, BadCommandLinesAreRefusedWithStatusTwo) {
    for (const char* arguments : {"--bogus", "--headless --seconds", "--headless --seconds -1", "--headless --levels x",
                                  "--headless --levels 0", "--headless --data-dir"}) {
        const GameRun run = RunGame(arguments, /*withErrors=*/true);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.out.find("bear-rescue: "), std::string::npos) << arguments;
        EXPECT_NE(run.out.find("usage:"), std::string::npos) << arguments;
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

TEST_F(HeadlessGameTest, InterstitialsComeFromTheThirdLevelOnAndThePacingRefusesThoseInsideTheQuietTime) {
    const GameRun run = RunGame("--headless --autoplay --levels 6 --timeline --data-dir " + dataDir);
    ASSERT_EQ(run.status, 0) << run.out;
    std::vector<std::string> ads;
    int completed = 0;
    for (const Event& e : ParseTimeline(run.out)) {
        if (e.what.rfind("analytics level complete", 0) == 0) ++completed;
        if (e.what.rfind("ad interstitial", 0) == 0)
            ads.push_back("after " + std::to_string(completed) + ": " + e.what.substr(0, e.what.find(',')));
    }
    // Levels end about 12 s apart and an ad closes 15 s before the next may show.
    const std::vector<std::string> expected = {
        "after 3: ad interstitial shown",  "after 3: ad interstitial closed",
        "after 4: ad interstitial refused by pacing",
        "after 5: ad interstitial shown",  "after 5: ad interstitial closed",
        "after 6: ad interstitial refused by pacing"};
    EXPECT_EQ(ads, expected) << run.out;
    const std::map<std::string, int> stored = StoredEventCounts(dataDir);
    EXPECT_EQ(stored.at("ad_mediation ad_displayed"), 2);
    EXPECT_EQ(stored.at("ad_mediation ad_hidden"), 2);
}
