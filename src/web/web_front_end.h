#pragma once
#include <string>

#include "engine/core/engine.h"
#include "render/frame_drawer.h"
#include "web/page_storage.h"
#include "web/web_canvas.h"
#include "web/web_input.h"

namespace web {

// The browser side of one running engine: the canvas and what is drawn on it, the input that
// comes from it, and the page's life (hidden, shown, online, offline). The frame loop is
// WebGameLoop's.
class WebFrontEnd {
public:
    explicit WebFrontEnd(engine::Engine& engine);
    // False with `error` set when the page cannot draw the game.
    bool Open(const char* canvasSelector, std::string& error);

    // Between frames: the canvas's size, the full-screen wish and the network's state.
    void BeforeFrame();
    void Render();
    // After a frame: the saved data copied to the browser's storage when it changed.
    void AfterFrame();

    // The page's visibility; hidden pauses the game and its sound and keeps the progress.
    void SetHidden(bool hidden);
    WebCanvas& canvas() { return canvas_; }

private:
    void FollowCanvasSize();
    void FollowOnlineState();

    engine::Engine& engine_;
    WebCanvas canvas_{"#canvas"};
    WebInput input_;
    render::FrameDrawer drawer_;
    PageStorage storage_;
    bool fullScreenAsked_ = false;
    bool hidden_ = false;
    int online_ = -1;
    long long frames_ = 0;
};

}  // namespace web
