#pragma once
#include "render/gl_api.h"
#include "render/rgba_image.h"

namespace render {

// A colour + depth framebuffer the frame is drawn into, then copied to the window. Reading
// pixels back from it works even where the window is covered or off screen.
class OffscreenTarget {
public:
    OffscreenTarget() = default;
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // (Re)allocates when the size or sample count changed; false when the driver refused the
    // framebuffer. With samples > 0 the target is multisampled and resolved when read or shown.
    bool Resize(int width, int height, int samples = 0);
    void Bind() const;
    void BlitToWindow() const;
    RgbaImage ReadPixels() const;
    GLuint framebuffer() const { return framebuffer_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void Release();
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
};

// The pixels of a framebuffer (0: the window's back buffer), top row first, opaque.
RgbaImage ReadFramebuffer(GLuint framebuffer, int width, int height);

}  // namespace render
