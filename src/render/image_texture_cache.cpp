/*
 * Maps each engine texture's address to a GL texture, created on first request and filled again
 * when the version differs from the one last sent. Get stamps the entry with the current frame
 * number; EndFrame advances that number and drops entries that went unused too long or whose
 * source has died. EndFrame therefore belongs once per frame, after the drawing that uses the
 * returned names.
 */
#include "render/image_texture_cache.h"

namespace render {
namespace {
constexpr long long kKeepUnusedFrames = 120;
}

ImageTextureCache::~ImageTextureCache() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.texture);
}

GLuint ImageTextureCache::Get(const std::shared_ptr<const engine::Texture>& texture) {
    // Turns away a pixel buffer that glTexImage2D would read past: 2 x 2 needs at least 16 bytes.
    if (!texture || texture->width <= 0 || texture->height <= 0 ||
        texture->rgba.size() < static_cast<std::size_t>(texture->width) * texture->height * 4)
        return 0;
    Entry& e = entries_[texture.get()];
    // The address may have been reused by a new texture after the old one died.
    if (e.source.lock() != texture) {
        e.source = texture;
        e.version = -1;
    }
    if (!e.texture) {
        glGenTextures(1, &e.texture);
        glBindTexture(GL_TEXTURE_2D, e.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    if (e.version != texture->version) {
        glBindTexture(GL_TEXTURE_2D, e.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture->rgba.data());
        e.version = texture->version;
    }
    e.lastUsed = frame_;
    return e.texture;
}

void ImageTextureCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used at frame 10 goes when frame_ reaches 131.
        if (frame_ - it->second.lastUsed > kKeepUnusedFrames || it->second.source.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace render
