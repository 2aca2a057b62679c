/*
 * Turns strings into GL textures on first request and hands back the same texture while it keeps
 * being asked for. Get stamps an entry with the current frame number and EndFrame advances that
 * number, so EndFrame must run once per frame for old entries to age out. Rendering, eviction and
 * destruction all call GL and need the context current.
 */
#include "render/text_texture_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

namespace render {

namespace {
// Compared with a strict greater-than: a text last used in frame 10 is dropped when the counter
// reaches 131.
constexpr long long kKeepUnusedFrames = 120;

int WrapAlignFor(engine::TextAnchor a) {
    using A = engine::TextAnchor;
    switch (a) {
        case A::UpperCenter: case A::MiddleCenter: case A::LowerCenter: return TTF_WRAPPED_ALIGN_CENTER;
        case A::UpperRight: case A::MiddleRight: case A::LowerRight: return TTF_WRAPPED_ALIGN_RIGHT;
        default: return TTF_WRAPPED_ALIGN_LEFT;
    }
}
}  // namespace

TextTextureCache::~TextTextureCache() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.texture.texture);
}

// The pointer refers into a map node, so later insertions leave it valid; it dies when EndFrame
// evicts the entry.
const TextTexture* TextTextureCache::Get(const std::string& text, int pixelSize, int wrapWidth,
                                         engine::TextAnchor alignment) {
    const int align = WrapAlignFor(alignment);
    Key key{text, pixelSize, wrapWidth, align};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second.texture;
    }
    TTF_Font* font = fonts_.At(pixelSize);
    if (!font || text.empty()) return nullptr;
    // Alignment is stored in the font itself, so it is set before every render.
    TTF_SetFontWrappedAlign(font, align);
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, wrapWidth > 0 ? wrapWidth : 0);
    if (!rendered) return nullptr;
    // Byte order R, G, B, A in memory, as GL_RGBA reads it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    TextTexture t;
    t.width = rgba->w;
    t.height = rgba->h;
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Surface rows may be padded. GL counts row length in pixels, hence the pitch divided by 4
    // bytes.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    // Unpack state is global to the context; left set, it would skew later uploads.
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
