#include "headless_game.h"

#include <memory>
#include <optional>
#include <string>

#include "autoplay_player.h"
#include "content/game_scene_recipe.h"
#include "engine/prefs/preference_store.h"
#include "flow/game_states_control.h"
#include "flow_report.h"
#include "game_moves.h"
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
    GameMoves moves;
    if (!moves.Load(options_, levels, error)) {
        err_ << "bear-rescue: " << error << '\n';
        return 1;
    }
    std::optional<AutoplayPlayer> autoplay;
    if (options_.autoplay || !moves.replay().empty())
        autoplay.emplace(levels, AutoplayPlayer::Planning::WaitBetweenFrames, moves.replay());
    LevelProgressWatch progress;

    GameScenes::Install(engine, levels, GamePreferences::FolderFor(options_.dataDir));
    moves.BeforeBoot(options_);
    engine.Boot();
    if (timeline) timeline->AfterFrame();
    progress.AfterFrame();

    // A replay without a count stops once its logs' levels are won.
    const std::optional<int> levelsWanted =
        options_.levels ? options_.levels
        : !moves.replay().empty() && !options_.seconds ? std::optional<int>(static_cast<int>(moves.replay().size()))
                                                       : std::nullopt;
    const double limit = options_.seconds ? *options_.seconds
                         : levelsWanted   ? kSecondsPerLevel * *levelsWanted
                                          : kDefaultSeconds;
    int status = 0;
    while (!engine.quitRequested()) {
        if (levelsWanted && progress.levelsWon() >= *levelsWanted) break;
        if (engine.time().realtimeAsDouble() >= limit - 1e-9) {
            if (levelsWanted && !options_.seconds) {
                err_ << "bear-rescue: gave up after " << limit << " s with " << progress.levelsWon() << " of "
                     << *levelsWanted << " levels won\n";
                status = 1;
            }
            break;
        }
        if (options_.flow) {
            // Once the game scene's parts have subscribed, which they do as it starts, before the
            // machine's first state.
            const GameStatesControl* machine = GameStatesControl::instance.get();
            if (machine && machine->gameStateCurrent) {
                FlowReport::Print(*machine, out_);
                break;
            }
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
