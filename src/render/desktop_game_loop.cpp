/*
 * Runs the game frame by frame and decides when and with which exit status it ends. Step pumps
 * events, runs the engine and draws; Run then either captures the frame and returns, or presents
 * it and waits for the next.
 */
#include "render/desktop_game_loop.h"

#include <string>

#include "engine/core/time.h"
#include "engine/log/log.h"
#include "render/png_writer.h"

namespace render {

bool DesktopGameLoop::Step(const std::function<void()>& beforeFrame) {
    if (!frontEnd_.PumpEvents()) return false;
    if (beforeFrame) beforeFrame();
    engine_.RunFrame();
    frontEnd_.Render();
    return !engine_.quitRequested();
}

int DesktopGameLoop::Run(const DesktopRunSettings& settings) {
    for (;;) {
        const bool running = Step(settings.beforeFrame) && !(settings.finished && settings.finished());
        // Game time as the headless game counts it: unscaled, so a paused game still ends.
        const bool timeUp = settings.seconds && engine_.time().realtimeAsDouble() + 1e-9 >= *settings.seconds;
        // Captured before Present, because swapping leaves the back buffer's content undefined.
        if (!settings.screenshot.empty() && (timeUp || !settings.seconds)) {
            std::string error;
            if (!PngWriter::Write(settings.screenshot, frontEnd_.Capture(), error)) {
                engine::Log::Error("Screenshot not written: " + error);
                return 1;
            }
            engine::Log::Info("Screenshot written to " + settings.screenshot);
            return 0;
        }
        frontEnd_.Present();
        if (!running && !settings.screenshot.empty()) {
            // Reading seconds is valid here: with a screenshot wanted and no seconds, the branch
            // above has already returned.
            engine::Log::Error("Screenshot not written: the game ended before " + std::to_string(*settings.seconds) + " s");
            return 1;
        }
        if (!running || timeUp) return 0;
        if (settings.paced) {
            const int fps = engine::Time::targetFrameRate();
            pacer_.SetRate(fps > 0 ? fps : 60);
            pacer_.WaitForNextFrame();
        }
    }
}

}  // namespace render
