#include "web/web_game_loop.h"

#include <emscripten/emscripten.h>

namespace web {

namespace {
void RunFrame(void* loop) { static_cast<WebGameLoop*>(loop)->Frame(); }
}  // namespace

void WebGameLoop::Start() {
    // Frame rate 0: the browser's animation frames, paced by the display; false: main returns.
    emscripten_set_main_loop_arg(RunFrame, this, 0, false);
}

void WebGameLoop::Frame() {
    if (ended_) return;
    const double started = emscripten_get_now();
    frontEnd_.BeforeFrame();
    if (settings_.beforeFrame) settings_.beforeFrame();
    engine_.RunFrame();
    frontEnd_.Render();
    frontEnd_.AfterFrame();
    // The frame's own cost, for a page that asks (the benchmark does): the picture's GPU work
    // comes after, in the browser's GPU process.
    EM_ASM({ if (Module.bearFrameWorkMs) Module.bearFrameWorkMs.push($0); }, emscripten_get_now() - started);
    if (!drawnOnce_) {
        drawnOnce_ = true;
        // For the page's own load figures: when the first picture was drawn.
        EM_ASM({ Module.bearFirstFrameMs = performance.now(); });
    }
    const bool done = engine_.quitRequested() || (settings_.finished && settings_.finished());
    if (!done) return;
    ended_ = true;
    emscripten_cancel_main_loop();
    if (settings_.ended) settings_.ended();
}

}  // namespace web
