#pragma once
#include <map>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace render {

// The UI font at the pixel sizes asked for, opened on first use from the first font file that
// exists. With no font at all, text is skipped and that is said once.
class FontLibrary {
public:
    explicit FontLibrary(std::vector<std::string> candidatePaths = DefaultPaths());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    TTF_Font* At(int pixelSize);
    const std::string& path() const { return path_; }

    // The fonts Debian's fonts-dejavu-core installs, bold first.
    static std::vector<std::string> DefaultPaths();

private:
    std::vector<std::string> candidates_;
    std::string path_;
    std::map<int, TTF_Font*> fonts_;
    bool initialised_ = false;
    bool failed_ = false;
};

}  // namespace render
