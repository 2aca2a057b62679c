#include "headless_game.h"

#include <memory>
#include <optional>
#include <string>

#include "autoplay_player.h"
#include "content/game_scene_recipe.h"
#include "engine/prefs/preference_store.h"
#include "game_preferences.h"
#include "game_scenes.h"
#include "level_progress_watch.h"
#include "timeline_recorder.h"

HeadlessGame::HeadlessGame(GameOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

int HeadlessGame::Run() {
    std::string error;
    auto store = GamePreferences::Open(options_, error);
    if (!store) {
        err_ << "bear-rescue: " << error << '\n';
        return 1;
    }
    engine::EngineConfig config;
    config.preferences = std::move(store);
    config.scriptedDelta = 1.0 / 60.0;
    engine::Engine engine(std::move(config));
    engine.time().SetTargetFrameRate(60);

    std::optional<TimelineRecorder> timeline;
    if (options_.timeline) timeline.emplace(out_);
    const std::vector<puzzle::LevelData> levels = content::GameSceneRecipe::LevelsToPlay(GameScenes::LoadLevels(err_));
    std::optional<AutoplayPlayer> autoplay;
    if (options_.autoplay) autoplay.emplace(levels, AutoplayPlayer::Planning::WaitBetweenFrames);
    LevelProgressWatch progress;

    GameScenes::Install(engine, levels, GamePreferences::FolderFor(options_.dataDir));
    engine.Boot();
    if (timeline) timeline->AfterFrame();
    progress.AfterFrame();

    const double limit = options_.seconds ? *options_.seconds
                         : options_.levels ? kSecondsPerLevel * *options_.levels
                                           : kDefaultSeconds;
    int status = 0;
    while (!engine.quitRequested()) {
        if (options_.levels && progress.levelsWon() >= *options_.levels) break;
        if (engine.time().realtimeAsDouble() >= limit - 1e-9) {
            if (options_.levels && !options_.seconds) {
                err_ << "bear-rescue: gave up after " << limit << " s with " << progress.levelsWon() << " of "
                     << *options_.levels << " levels won\n";
                status = 1;
            }
            break;
        }
        if (autoplay) autoplay->BeforeFrame();
        engine.RunFrame();
        if (timeline) timeline->AfterFrame();
        progress.AfterFrame();
    }
    engine::PreferenceStore::Save();
    playedSeconds_ = engine.time().realtimeAsDouble();
    loopCounts_ = engine.frameLoopCounts();
    return status;
}
