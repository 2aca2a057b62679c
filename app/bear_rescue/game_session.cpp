#include "game_session.h"

#include "content/game_scene_recipe.h"
#include "engine/prefs/preference_store.h"
#include "game_preferences.h"
#include "game_scenes.h"

std::unique_ptr<GameSession> GameSession::Open(const GameOptions& options, const Settings& settings, std::string& error) {
    auto store = GamePreferences::Open(options, error);
    if (!store) return nullptr;
    std::unique_ptr<GameSession> session(new GameSession(options, settings));
    session->dataFolder_ = GamePreferences::FolderFor(options.dataDir);
    engine::EngineConfig config;
    config.preferences = std::move(store);
    // A log a player can send us: next to the saved progress, bounded to a few megabytes.
    config.dataFolder = session->dataFolder_;
    config.logFileMaxBytes = settings.logFileMaxBytes;
    config.logFilesKept = settings.logFilesKept;
    config.scriptedDelta = settings.scriptedDelta;
    config.stderrLevel = settings.stderrLevel;
    session->engine_ = std::make_unique<engine::Engine>(std::move(config));
    session->engine_->time().SetTargetFrameRate(60);
    return session;
}

void GameSession::Begin(std::ostream& err) {
    const std::vector<content::LevelData> levels =
        content::GameSceneRecipe::LevelsToPlay(GameScenes::LoadLevels(err));
    if (options_.autoplay) autoplay_.emplace(levels, settings_.planning);
    GameScenes::Install(*engine_, levels, dataFolder_);
    engine_->Boot();
    progress_.AfterFrame();
}

void GameSession::BeforeFrame() {
    if (autoplay_) autoplay_->BeforeFrame();
}

void GameSession::AfterFrame() { progress_.AfterFrame(); }

bool GameSession::finished() const { return options_.levels && progress_.levelsWon() >= *options_.levels; }

void GameSession::Save() { engine::PreferenceStore::Save(); }
