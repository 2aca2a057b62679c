#pragma once
#include <functional>

#include "engine/core/engine.h"
#include "web/web_front_end.h"

namespace web {

struct WebRunSettings {
    // Called before every engine frame (a built-in player feeding input, say).
    std::function<void()> beforeFrame;
    // Called after every frame; true ends the run.
    std::function<bool()> finished;
    // Called once when the run ends, the game's own quit included.
    std::function<void()> ended;
};

// The browser's frame: on each of its animation frames, page events in, one engine frame,
// the picture out. Start returns at once; the browser calls the frames from then on.
class WebGameLoop {
public:
    WebGameLoop(engine::Engine& engine, WebFrontEnd& frontEnd, WebRunSettings settings)
        : engine_(engine), frontEnd_(frontEnd), settings_(std::move(settings)) {}
    void Start();
    void Frame();

private:
    engine::Engine& engine_;
    WebFrontEnd& frontEnd_;
    WebRunSettings settings_;
    bool ended_ = false;
    bool drawnOnce_ = false;
};

}  // namespace web
