/*
 * Looks a text up by its content, size, box and alignment, and on a miss fits it and uploads the
 * image as a texture. Get stamps the entry with the current frame, and EndFrame advances the count
 * and deletes entries left unstamped too long. The cache owns the textures, so fetch the pointer
 * anew each frame.
 */
#include "render/text_texture_cache.h"

namespace render {

namespace {
constexpr long long kKeepUnusedFrames = 120;
}  // namespace

TextTextureCache::~TextTextureCache() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.texture.texture);
}

const TextTexture* TextTextureCache::Get(const std::string& text, int pixelSize, int boxWidth, int boxHeight,
                                         engine::TextAnchor alignment) {
    Key key{text, pixelSize, boxWidth, boxHeight, static_cast<int>(alignment)};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second.texture;
    }
    const RgbaImage image = fitter_.Fit(text, pixelSize, boxWidth, boxHeight, alignment).image;
    // An empty result is not stored, so such a text is fitted again at each call.
    if (image.empty()) return nullptr;
    TextTexture t;
    t.width = image.width;
    t.height = image.height;
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // Only level 0 is uploaded, and the default minifying filter needs mipmaps, without which the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Map entries stay in place as others come and go, so pointers handed out earlier remain good.
    auto [it, inserted] = entries_.emplace(std::move(key), Entry{t, frame_});
    return &it->second.texture;
}

void TextTextureCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used in frame 10 is kept at 130 and dropped at 131.
        if (frame_ - it->second.lastUsed > kKeepUnusedFrames) {
            glDeleteTextures(1, &it->second.texture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace render
