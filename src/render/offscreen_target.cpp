/*
 * Frames are drawn into a framebuffer made of two renderbuffers, whose colour is then blitted to
 * the window or read back to memory. Resize has to succeed before Bind, because a released target
 * has framebuffer 0, which is the window. Multisampled contents reach memory through a temporary
 * single-sample target. A reallocation, a blit or a read-back leaves framebuffer 0 bound, so Bind
 * is needed again before more drawing.
 */
#include "render/offscreen_target.h"

#include <algorithm>

namespace render {

OffscreenTarget::~OffscreenTarget() { Release(); }

void OffscreenTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zero names and sizes mark the target as unallocated, so a second Release deletes nothing and
    // the next Resize allocates.
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = samples_ = 0;
}

bool OffscreenTarget::Resize(int width, int height, int samples) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    samples = std::max(samples, 0);
    // Compares the clamped values, so asking for 0 x 0 twice keeps the same 1 x 1 target.
    if (framebuffer_ && width == width_ && height == height_ && samples == samples_) return true;
    Release();
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    // With 0 samples this gives ordinary single-sample storage, so one path serves both cases.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // Checked while the framebuffer is still bound, since the call examines the current binding.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    samples_ = samples;
    return true;
}

void OffscreenTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

void OffscreenTarget::BlitToWindow() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The two rectangles have the same size because GL refuses to scale while resolving samples.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RgbaImage OffscreenTarget::ReadPixels() const {
    if (samples_ == 0) return ReadFramebuffer(framebuffer_, width_, height_);
    // Samples cannot be read one by one: resolve them into a plain framebuffer first.
    OffscreenTarget resolved;
    if (!resolved.Resize(width_, height_)) return {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.framebuffer_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return ReadFramebuffer(resolved.framebuffer_, width_, height_);
}

RgbaImage ReadFramebuffer(GLuint framebuffer, int width, int height) {
    RgbaImage image(width, height);
    if (image.empty()) return image;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    if (framebuffer == 0) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> bottomUp(image.pixels.size());
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const size_t stride = static_cast<size_t>(width) * 4;
    // GL returns the bottom row first: with height 3, output row 0 comes from row 2 of the buffer.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + static_cast<size_t>(height - 1 - y) * stride, stride, image.At(0, y));
    // The window has no use for alpha; a screenshot should not come out see-through.
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

}  // namespace render
