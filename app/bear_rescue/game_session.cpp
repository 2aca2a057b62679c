/*
 * Builds one run in two steps. Open claims the data folder, installs the platform and makes the
 * engine on that folder; Begin then loads levels and moves, sets up the built-in player and the
 * levels to win, installs the scenes and boots. The caller runs Begin once before the frames, then
 * brackets each engine frame with BeforeFrame and AfterFrame and ends with Save.
 */
#include "game_session.h"

#include "content/game_scene_recipe.h"
#include "engine/prefs/preference_store.h"
#include "game_preferences.h"
#include "game_scenes.h"

std::unique_ptr<GameSession> GameSession::Open(const GameOptions& options, const Settings& settings, std::string& error) {
    auto folder = GameDataFolder::Claim(options, error);
    if (!folder) return nullptr;
    engine::InstallPlatform(settings.platform);
    // The constructor is private, out of reach of std::make_unique, hence the plain new.
    std::unique_ptr<GameSession> session(new GameSession(options, settings));
    session->folder_ = std::move(folder);
    engine::EngineConfig config;
    config.preferences = GamePreferences::Open(*session->folder_);
    // A log a player can send us: next to the saved progress, bounded to a few megabytes.
    config.dataFolder = session->folder_->path();
    config.logFileMaxBytes = settings.logFileMaxBytes;
    config.logFilesKept = settings.logFilesKept;
    config.scriptedDelta = settings.scriptedDelta;
    config.stderrLevel = settings.stderrLevel;
    session->engine_ = std::make_unique<engine::Engine>(std::move(config));
    session->engine_->time().SetTargetFrameRate(60);
    return session;
}

bool GameSession::Begin(std::ostream& err, std::string& error) {
    const std::vector<puzzle::LevelData> levels =
        content::GameSceneRecipe::LevelsToPlay(GameScenes::LoadLevels(err, folder_->path()));
    if (!moves_.Load(options_, levels, error)) return false;
    if (options_.autoplay || !moves_.replay().empty()) autoplay_.emplace(levels, settings_.planning, moves_.replay());
    // --levels wins; otherwise the replay's length counts only if it should end the run and no
    // --seconds was given. Three logs give 3, or no target with --seconds 20.
    levelsWanted_ = options_.levels ? options_.levels
                    : settings_.replayEnds && !moves_.replay().empty() && !options_.seconds
                        ? std::optional<int>(static_cast<int>(moves_.replay().size()))
                        : std::nullopt;
    GameScenes::Install(*engine_, levels, folder_->path());
    moves_.BeforeBoot(*folder_);
    engine_->Boot();
    progress_.AfterFrame();
    return true;
}

void GameSession::BeforeFrame() {
    if (autoplay_) autoplay_->BeforeFrame();
}

void GameSession::AfterFrame() { progress_.AfterFrame(); }

void GameSession::Save() { engine::PreferenceStore::Save(); }
