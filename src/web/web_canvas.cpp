/*
 * Creates the WebGL2 context on the canvas that selector_ names and keeps the canvas's pixel size
 * in step with its size on the page. Open measures once itself; after that FollowSize returns true
 * only when the pixel size has changed.
 */
#include "web/web_canvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

namespace web {

bool WebCanvas::Open(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_FALSE;  // the renderer smooths the edges itself
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context_ = emscripten_webgl_create_context(selector_.c_str(), &attributes);
    // Failure comes back as zero or a negative number.
    if (context_ <= 0) {
        error = "this browser offers no WebGL2";
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    FollowSize();
    return true;
}

bool WebCanvas::FollowSize() {
    double w = 0, h = 0;
    if (emscripten_get_element_css_size(selector_.c_str(), &w, &h) != EMSCRIPTEN_RESULT_SUCCESS || w <= 0 || h <= 0)
        return false;
    const double ratio = emscripten_get_device_pixel_ratio();
    // A width of 800 CSS pixels at a ratio of 1.5 gives 1200 canvas pixels.
    const int pixelsWide = static_cast<int>(std::lround(w * ratio));
    const int pixelsHigh = static_cast<int>(std::lround(h * ratio));
    cssWidth_ = w;
    cssHeight_ = h;
    // Setting a canvas's size clears it, even to the same value, so an unchanged size stops here.
    if (pixelsWide == width_ && pixelsHigh == height_) return false;
    width_ = pixelsWide;
    height_ = pixelsHigh;
    emscripten_set_canvas_element_size(selector_.c_str(), width_, height_);
    return true;
}

void WebCanvas::SetFullScreen(bool wanted) {
    EM_ASM({ Module.bearFullScreen($0 !== 0); }, wanted ? 1 : 0);
}

}  // namespace web
