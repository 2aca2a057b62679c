/*
 * Spoils the preference store's path before the engine opens it and checks the message the player
 * then sees. A folder in the database's place makes saving fail, while a text file there makes the
 * store start over. Both tests prepare the path first and then call Start, which hands the engine
 * its SQLite backend and builds the notice; Shown reads the outcome after frames have run.
 */
#include "content/progress_notice_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/canvas.h"
#include "support/temp_folder.h"

namespace {

// A real store in trouble, so the notices come the way they do in the game.
class ProgressNoticeTest : public ::testing::Test {
protected:
    void Start(const std::string& path) {
        engine::EngineConfig config;
        config.preferences = std::make_unique<engine::SqlitePreferenceBackend>(path);
        config.stderrLevel = engine::LogType::Exception;
        engine_ = std::make_unique<engine::Engine>(std::move(config));
        notice_ = content::BuildProgressNotice();
    }
    void TearDown() override { engine_.reset(); }
    // A hidden panel reads as an empty string whatever text it still holds, so comparing with ""
    // checks visibility, not the label.
    std::string Shown() const { return notice_->panel->activeInHierarchy() ? notice_->text->text : ""; }

    testing_support::TempFolder folder_;
    std::unique_ptr<engine::Engine> engine_;
    ProgressNotice* notice_ = nullptr;
};

TEST_F(ProgressNoticeTest, AStoreThatCannotBeWrittenIsToldOnceForAFewSecondsEvenWhileTimeIsFrozen) {
    std::filesystem::create_directory(folder_.File("prefs.db"));
    Start(folder_.File("prefs.db"));
    EXPECT_EQ(notice_->gameObject().scene(), &engine_->scenes().keepAliveScene());
    EXPECT_GT(notice_->gameObject().GetComponent<engine::Canvas>()->sortingOrder, 100);

    engine_->RunFrame();
    EXPECT_EQ(Shown(), engine::kProgressNotSavedNotice);
    engine::Time::SetTimeScale(0.f);
    // Sixty further writes to the store that cannot save must neither prolong the notice nor queue
    // another; the checks after seven and seventeen seconds would catch either.
    for (int frame = 0; frame < 60; ++frame) engine::PreferenceStore::SetInt("level", frame);
    engine_->RunFrames(5 * 60);
    EXPECT_EQ(Shown(), engine::kProgressNotSavedNotice) << "still up after five seconds";
    engine_->RunFrames(2 * 60);
    EXPECT_EQ(Shown(), "") << "gone after six, though the game time stood still";
    engine_->RunFrames(10 * 60);
    EXPECT_EQ(Shown(), "") << "told once";
}

TEST_F(ProgressNoticeTest, AResetStoreIsTold) {
    { std::ofstream(folder_.File("prefs.db")) << "not a database"; }
    Start(folder_.File("prefs.db"));
    engine_->RunFrame();
    EXPECT_EQ(Shown(), engine::kProgressResetNotice);
    EXPECT_FALSE(notice_->text->raycastTarget) << "touches reach the game beneath";
}

}  // namespace
