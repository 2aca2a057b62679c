/*
 * Runs a session on a scripted clock, one engine frame per turn of the loop, until the engine asks
 * to quit, the wanted levels are won, the time limit is reached or the flow report is printed.
 * Within a turn the player's input comes before the frame, the timeline and the progress count
 * after it. On the way out it saves, then copies the clock and loop counts, which the session's
 * end would take away.
 */
#include "headless_game.h"

#include <optional>
#include <string>

#include "flow/game_states_control.h"
#include "flow_report.h"
#include "game_session.h"
#include "timeline_recorder.h"

HeadlessGame::HeadlessGame(GameOptions options, engine::Platform platform, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), platform_(std::move(platform)), out_(out), err_(err) {}

int HeadlessGame::Run() {
    std::string error;
    GameSession::Settings settings;
    settings.scriptedDelta = 1.0 / 60.0;
    settings.planning = AutoplayPlayer::Planning::WaitBetweenFrames;
    settings.replayEnds = true;
    settings.platform = platform_;
    auto session = GameSession::Open(options_, settings, error);
    if (!session) {
        err_ << "bear-rescue: " << error << '\n';
        return 1;
    }
    engine::Engine& engine = session->engine();
    std::optional<TimelineRecorder> timeline;
    // Made after Open, since it subscribes to the current engine, and before Begin, so it hears
    // the boot.
    if (options_.timeline) timeline.emplace(out_);
    if (!session->Begin(err_, error)) {
        err_ << "bear-rescue: " << error << '\n';
        return 1;
    }
    if (timeline) timeline->AfterFrame();

    const std::optional<int> levelsWanted = session->levelsWanted();
    // --seconds wins over the allowance per level: three levels alone give 3 * 120 = 360 s.
    const double limit = options_.seconds ? *options_.seconds
                         : levelsWanted   ? kSecondsPerLevel * *levelsWanted
                                          : kDefaultSeconds;
    int status = 0;
    while (!engine.quitRequested()) {
        if (session->finished()) break;
        // The small slack keeps rounding in the clock from adding a frame at the limit.
        if (engine.time().realtimeAsDouble() >= limit - 1e-9) {
            // Running out of time is a failure only when levels were the sole goal.
            if (levelsWanted && !options_.seconds) {
                err_ << "bear-rescue: gave up after " << limit << " s with " << session->levelsWon() << " of "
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
        session->BeforeFrame();
        engine.RunFrame();
        if (timeline) timeline->AfterFrame();
        session->AfterFrame();
    }
    session->Save();
    playedSeconds_ = engine.time().realtimeAsDouble();
    loopCounts_ = engine.frameLoopCounts();
    return status;
}
