#pragma once
#include <map>
#include <memory>

#include "engine/visual/texture.h"
#include "render/gl_api.h"

namespace render {

// GPU copies of the textures UI images show, uploaded again only when their pixels changed
// (a playing video changes them every frame it shows) and dropped once no image uses them.
class ImageTextureCache {
public:
    ImageTextureCache() = default;
    ~ImageTextureCache();
    ImageTextureCache(const ImageTextureCache&) = delete;
    ImageTextureCache& operator=(const ImageTextureCache&) = delete;

    // 0 when the texture has no pixels.
    GLuint Get(const std::shared_ptr<const engine::Texture>& texture);
    void EndFrame();

private:
    struct Entry {
        std::weak_ptr<const engine::Texture> source;
        GLuint texture = 0;
        long long version = -1;
        long long lastUsed = 0;
    };
    std::map<const engine::Texture*, Entry> entries_;
    long long frame_ = 0;
};

}  // namespace render
