#pragma once
#include <map>
#include <string>
#include <tuple>

#include "engine/ui/text.h"
#include "render/gl_api.h"
#include "render/text_fitter.h"
#include "render/text_rasterizer.h"

namespace render {

struct TextTexture {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
};

// Texts rendered once to white-on-clear textures and kept while they are in use; the UI
// tints them. Texts unused for a while are dropped, so a changing counter does not pile up.
class TextTextureCache {
public:
    explicit TextTextureCache(TextRasterizer& rasterizer) : fitter_(rasterizer) {}
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    // The text fitted to a box of that size (TextFitter). Null when there is no font or the text
    // renders to nothing.
    const TextTexture* Get(const std::string& text, int pixelSize, int boxWidth, int boxHeight,
                           engine::TextAnchor alignment);
    void EndFrame();
    size_t size() const { return entries_.size(); }

private:
    using Key = std::tuple<std::string, int, int, int, int>;
    struct Entry {
        TextTexture texture;
        long long lastUsed = 0;
    };
    TextFitter fitter_;
    std::map<Key, Entry> entries_;
    long long frame_ = 0;
};

}  // namespace render
