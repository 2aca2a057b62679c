/*
 * Joins the canvas, the input, the drawer and the page's storage to one engine. Open has to
 * succeed first; after that each frame runs BeforeFrame, the engine's own frame, Render and
 * AfterFrame in that order. The page's visibility and unload events arrive apart from this path
 * and both end in SetHidden.
 */
#include "web/web_front_end.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/camera/screen.h"
#include "engine/input/input_system.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "render/gl_api.h"
#include "web/openal_audio_backend.h"
#include "web/web_platform.h"

namespace web {

namespace {

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    static_cast<WebFrontEnd*>(user)->SetHidden(e->hidden);
    return EM_FALSE;
}

// A page about to be left: what is unsaved is written now.
const char* OnBeforeUnload(int, const void*, void* user) {
    static_cast<WebFrontEnd*>(user)->SetHidden(true);
    return nullptr;  // no question to the player
}

}  // namespace

WebFrontEnd::WebFrontEnd(engine::Engine& engine)
    : engine_(engine), input_(engine.Service<engine::InputSystem>()) {}

bool WebFrontEnd::Open(const char* canvasSelector, std::string& error) {
    canvas_ = WebCanvas(canvasSelector);
    // The canvas comes first because the drawer's Init needs its WebGL2 context.
    if (!canvas_.Open(error)) return false;
    if (!drawer_.Init({}, error)) return false;
    input_.Listen(canvas_.selector());
    input_.OnFirstGesture([](void*) { OpenAlAudioBackend::Unlock(); }, nullptr);
    // The browser keeps this pointer, so the object has to stay at its address for as long as the
    // page can send events.
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    emscripten_set_beforeunload_callback(this, OnBeforeUnload);
    FollowCanvasSize();
    FollowOnlineState();
    return true;
}

void WebFrontEnd::FollowCanvasSize() {
    canvas_.FollowSize();
    // A canvas without area, as when the layout collapses it, leaves the engine and the input on
    // their last size.
    if (canvas_.width() <= 0 || canvas_.height() <= 0) return;
    engine::Screen::SetSize(canvas_.width(), canvas_.height());
    input_.SetCanvasSize(canvas_.cssWidth(), canvas_.cssHeight(), canvas_.width(), canvas_.height());
}

void WebFrontEnd::FollowOnlineState() {
    // The game reads the same answer through the platform; here a change is told once.
    const int online = PageIsOnline() ? 1 : 0;
    if (online == online_) return;
    // online_ starts at -1, so the first answer is stored without a log line.
    if (online_ != -1)
        engine::Log::Info(online ? "The browser is online again" : "The browser is offline: the game plays on without the network");
    online_ = online;
}

void WebFrontEnd::BeforeFrame() {
    FollowCanvasSize();
    // The first check here comes on frame 30, about every half second at 60 frames per second.
    if (++frames_ % 30 == 0) FollowOnlineState();
    const bool wanted = engine::Screen::fullScreen();
    // Compared with the last wish passed on, so an unchanged wish is not asked again on every
    // frame.
    if (wanted != fullScreenAsked_) {
        fullScreenAsked_ = wanted;
        canvas_.SetFullScreen(wanted);
    }
}

void WebFrontEnd::Render() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    drawer_.Draw(canvas_.width(), canvas_.height());
}

void WebFrontEnd::AfterFrame() {
    storage_.AfterFrame(engine_.preferences().savedFlushes());
}

void WebFrontEnd::SetHidden(bool hidden) {
    // Leaving a page can bring both the unload and the visibility event; the second one stops
    // here.
    if (hidden == hidden_) return;
    hidden_ = hidden;
    engine::Log::Info(hidden ? "The page is hidden: the game, its sound and the attribution session pause"
                             : "The page is shown: the game goes on");
    engine_.SetPaused(hidden);
    OpenAlAudioBackend::SetAllSuspended(hidden);
    if (!hidden) return;
    input_.ReleaseAll();
    // Save comes before SyncNow, so that the copy to the browser's storage holds the newest
    // preferences.
    engine::PreferenceStore::Save();
    storage_.SyncNow();
}

}  // namespace web
