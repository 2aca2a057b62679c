/*
 * Keeps one open font face and resizes it for each request. The first request starts SDL_ttf,
 * picks a file and opens it; if one of those steps fails, that is remembered and later requests
 * return null at once. The face stays owned here and is shared by all callers, so a caller
 * finishes with one size before another is asked for.
 */
#include "render/font_library.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/log/log.h"

namespace render {

std::vector<std::string> FontLibrary::DefaultPaths() {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

FontLibrary::FontLibrary(std::vector<std::string> candidatePaths) : candidates_(std::move(candidatePaths)) {}

// The face goes first, because SDL_ttf must still be running when a font is closed.
FontLibrary::~FontLibrary() {
    if (font_) TTF_CloseFont(font_);
    if (initialised_) TTF_Quit();
}

TTF_Font* FontLibrary::At(int pixelSize) {
    if (failed_) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 512);
    if (font_) {
        // A refused resize fails this call only: failed_ stays false, so a later request tries
        // again.
        if (pixelSize != size_ && TTF_SetFontSize(font_, pixelSize) != 0) {
            engine::Log::Warning("Text at " + std::to_string(pixelSize) + " px is not drawn: " + TTF_GetError());
            return nullptr;
        }
        size_ = pixelSize;
        return font_;
    }
    if (!initialised_) {
        if (TTF_Init() != 0) {
            failed_ = true;
            engine::Log::Warning(std::string("Text is not drawn: the font library did not start: ") + TTF_GetError());
            return nullptr;
        }
        initialised_ = true;
        for (const auto& p : candidates_)
            if (std::error_code ec; std::filesystem::is_regular_file(p, ec)) {
                path_ = p;
                break;
            }
        if (path_.empty()) {
            failed_ = true;
            engine::Log::Warning("Text is not drawn: no font found (install fonts-dejavu-core)");
            return nullptr;
        }
    }
    font_ = TTF_OpenFont(path_.c_str(), pixelSize);
    if (!font_) {
        failed_ = true;
        engine::Log::Warning("Text is not drawn: cannot open " + path_ + ": " + TTF_GetError());
        return nullptr;
    }
    size_ = pixelSize;
    return font_;
}

}  // namespace render
