#pragma once
#include <string>

namespace web {

// The page's canvas with its WebGL2 context, kept at the device pixel ratio of its CSS size.
class WebCanvas {
public:
    explicit WebCanvas(std::string selector) : selector_(std::move(selector)) {}
    // False with `error` set when the browser offers no WebGL2.
    bool Open(std::string& error);
    // Follows the page's layout (resize, rotation, zoom); true when the drawable size changed.
    bool FollowSize();
    // Asks for full screen or leaves it. A browser grants it only just after a gesture: the
    // game's button is one, else the ask waits for the next touch or click.
    void SetFullScreen(bool wanted);

    const char* selector() const { return selector_.c_str(); }
    double cssWidth() const { return cssWidth_; }
    double cssHeight() const { return cssHeight_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    std::string selector_;
    int context_ = 0;
    double cssWidth_ = 0, cssHeight_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace web
