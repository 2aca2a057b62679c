#pragma once
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace render {

// The UI font at the pixel size asked for, opened on first use from the first font file that
// exists. One face serves every size: each open face holds its own copy of the font's tables,
// and fitting a text tries many sizes. With no font at all, text is skipped and that is said once.
class FontLibrary {
public:
    explicit FontLibrary(std::vector<std::string> candidatePaths = DefaultPaths());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font set to `pixelSize`, until the next call asks for another size.
    TTF_Font* At(int pixelSize);
    const std::string& path() const { return path_; }

    // The fonts Debian's fonts-dejavu-core installs, bold first.
    static std::vector<std::string> DefaultPaths();

private:
    std::vector<std::string> candidates_;
    std::string path_;
    TTF_Font* font_ = nullptr;
    int size_ = 0;
    bool initialised_ = false;
    bool failed_ = false;
};

}  // namespace render
