#include "render/text_texture_cache.h"

#include <SDL2/SDL.h>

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
    TextFitter::Fitted fitted = fitter_.Fit(text, pixelSize, boxWidth, boxHeight, alignment);
    if (!fitted.surface) return nullptr;
    // Byte order R, G, B, A in memory, as GL_RGBA reads it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(fitted.surface.get(), SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) return nullptr;
    TextTexture t;
    t.width = rgba->w;
    t.height = rgba->h;
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    auto [it, inserted] = entries_.emplace(std::move(key), Entry{t, frame_});
    return &it->second.texture;
}

void TextTextureCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepUnusedFrames) {
            glDeleteTextures(1, &it->second.texture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace render
