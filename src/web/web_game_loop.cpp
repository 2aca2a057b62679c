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
    frontEnd_.BeforeFrame();
    if (settings_.beforeFrame) settings_.beforeFrame();
    engine_.RunFrame();
    frontEnd_.Render();
    frontEnd_.AfterFrame();
    const bool done = engine_.quitRequested() || (settings_.finished && settings_.finished());
    if (!done) return;
    ended_ = true;
    emscripten_cancel_main_loop();
    if (settings_.ended) settings_.ended();
}

}  // namespace web
