// The headless game plays the shipped levels one after another, as a player who wins each
// would, and keeps a score for every one of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/level_library.h"
#include "engine/prefs/sqlite_preference_backend.h"
#include "flow/level_stars_presenter.h"
#include "support/command_run.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

fs::path ShippedContent() {
    const char* source = std::getenv("BEAR_SOURCE_DIR");
    return source ? fs::path(source) / "content" : fs::path(content::LevelLibrary::DefaultFolder()).parent_path();
}

// Every level in the normal build. Under the sanitizers the game runs many times slower, so
// there it plays the first two levels of every chapter, from a content folder of those alone
// (the rest of the shipped content linked in), so that its start-up checks only them.
TEST(AutoplayShippedLevels, EveryLevelIsWonAndScored) {
    const std::vector<std::string> shipped = content::LevelLibrary::FilesIn((ShippedContent() / "levels").string());
    ASSERT_GE(shipped.size(), 150u);
    std::vector<std::string> played = shipped;
    std::string contentDir;
    testing_support::TempFolder sample, data;
#if defined(__SANITIZE_ADDRESS__)
    played.clear();
    for (std::size_t i = 0; i < shipped.size(); i += 15)
        for (std::size_t j = i; j < i + 2 && j < shipped.size(); ++j) played.push_back(shipped[j]);
    for (const auto& entry : fs::directory_iterator(ShippedContent()))
        if (entry.path().filename() != "levels") fs::create_symlink(entry.path(), sample.File(entry.path().filename().string()));
    fs::create_directories(sample.File("levels"));
    for (const std::string& file : played) fs::copy_file(file, sample.File("levels/" + fs::path(file).filename().string()));
    contentDir = "BEAR_CONTENT_DIR='" + sample.path() + "' ";
#endif
    const int levels = static_cast<int>(played.size());
    const auto run = testing_support::RunCommand(contentDir + "'" + testing_support::BuiltExecutable("bear-rescue").string() +
                                                 "' --headless --autoplay --levels " + std::to_string(levels) +
                                                 " --timeline --data-dir '" + data.path() + "' 2>&1");
    ASSERT_EQ(run.status, 0) << run.out.substr(run.out.size() > 4000 ? run.out.size() - 4000 : 0);
    EXPECT_EQ(Count(run.out, "level result success"), levels);
    EXPECT_EQ(Count(run.out, "found no solution"), 0);

    engine::SqlitePreferenceBackend kept(data.File("preferences.sqlite"));
    for (const std::string& file : played) {
        const std::string name = fs::path(file).filename().string();
        const auto* best = kept.Find(LevelStarsPresenter::BestKey(name));
        const auto* stars = kept.Find(LevelStarsPresenter::StarsKey(name));
        ASSERT_TRUE(best && stars) << name << " was won but keeps no score";
        EXPECT_GE(std::get<int>(*best), 1) << name;
        EXPECT_GE(std::get<int>(*stars), 1) << name;
    }
}

}  // namespace
