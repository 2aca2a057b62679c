// The headless game plays the shipped levels one after another, as a player who wins each
// would, and keeps a score for every one of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/level_library.h"
#include "engine/prefs/sqlite_preference_backend.h"
#include "flow/level_stars_presenter.h"
#include "support/command_run.h"
#include "support/temp_folder.h"

namespace {

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

std::string ShippedFolder() {
    const char* source = std::getenv("BEAR_SOURCE_DIR");
    return source ? std::string(source) + "/content/levels" : content::LevelLibrary::DefaultFolder();
}

// Every level in the normal build. Under the sanitizers the game runs many times slower, so
// there it plays the first two levels of every chapter, starting each run where the chapter does.
TEST(AutoplayShippedLevels, EveryLevelIsWonAndScored) {
    const std::vector<std::string> files = content::LevelLibrary::FilesIn(ShippedFolder());
    ASSERT_GE(files.size(), 150u);
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kRunLevels = 2, kStride = 15;
#else
    const int kRunLevels = static_cast<int>(files.size()), kStride = kRunLevels;
#endif
    testing_support::TempFolder data;
    const std::string store = data.File("preferences.sqlite");
    int expectedWins = 0;
    for (int first = 0; first < static_cast<int>(files.size()); first += kStride) {
        { engine::SqlitePreferenceBackend(store).Set("levelIndexDisplayed", first); }
        const auto run = testing_support::RunCommand(
            "'" + testing_support::BuiltExecutable("bear-rescue").string() + "' --headless --autoplay --levels " +
            std::to_string(kRunLevels) + " --timeline --data-dir '" + data.path() + "' 2>&1");
        ASSERT_EQ(run.status, 0) << run.out.substr(run.out.size() > 4000 ? run.out.size() - 4000 : 0);
        EXPECT_EQ(Count(run.out, "level result success"), kRunLevels) << "from level " << first + 1;
        EXPECT_EQ(Count(run.out, "found no solution"), 0);
        expectedWins += kRunLevels;
    }
    engine::SqlitePreferenceBackend kept(store);
    int scored = 0;
    for (const std::string& file : files) {
        const auto* best = kept.Find(LevelStarsPresenter::BestKey(std::filesystem::path(file).filename().string()));
        const auto* stars = kept.Find(LevelStarsPresenter::StarsKey(std::filesystem::path(file).filename().string()));
        if (!best || !stars) continue;
        ++scored;
        EXPECT_GE(std::get<int>(*best), 1) << file;
        EXPECT_GE(std::get<int>(*stars), 1) << file;
    }
    EXPECT_EQ(scored, expectedWins) << "every level won keeps its stars and best";
}

}  // namespace
