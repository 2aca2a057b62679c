#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "render/desktop_front_end.h"
#include "render/frame_pacer.h"

namespace render {

struct DesktopRunSettings {
    // Stop once this much game time has passed (with a screenshot: take it then).
    std::optional<double> seconds;
    // Write a PNG of the frame at `seconds` (or of the first frame without it) and stop.
    std::string screenshot;
    // Sleep to the engine's target frame rate. Off for scripted clocks that run flat out.
    bool paced = true;
    // Called before every engine frame (a built-in player feeding input, say).
    std::function<void()> beforeFrame;
    // Called after every frame; true ends the run.
    std::function<bool()> finished;
};

// The desktop frame: SDL events in, one engine frame, the picture out, then wait for the next.
class DesktopGameLoop {
public:
    DesktopGameLoop(engine::Engine& engine, DesktopFrontEnd& frontEnd) : engine_(engine), frontEnd_(frontEnd) {}

    // One frame, drawn but not yet shown; false once the player closed the window or the game asked to quit.
    bool Step(const std::function<void()>& beforeFrame = {});
    // Frames until the window closes, the game quits, `seconds` pass or `finished` says so. Returns the exit
    // status: 0, or 1 when the screenshot could not be written.
    int Run(const DesktopRunSettings& settings);

private:
    engine::Engine& engine_;
    DesktopFrontEnd& frontEnd_;
    FramePacer pacer_;
};

}  // namespace render
