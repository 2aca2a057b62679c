// The browser build's text: the UI font drawn with stb_truetype, laid out as the desktop's
// wrapped text is (lines broken at spaces, each line aligned within the block).
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/log/log.h"
#include "render/text_rasterizer.h"
#include "web/web_paths.h"

namespace web {

namespace {

// Code points of a UTF-8 text; a broken sequence reads as U+FFFD.
std::vector<int> CodePoints(const std::string& text) {
    std::vector<int> out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length: 0xC3 >> 5 is 6, so two bytes. A
        // stray continuation byte matches nothing and gets 0.
        const int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // Also catches a sequence cut off by the end of the text. Only one byte is skipped, so
        // decoding picks up again at the very next one.
        if (length == 0 || i + length > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The shift masks off the length bits. For C3 A9 the mask is 0x1F, leaving 3; then 3 << 6
        // | 0x29 gives 233, U+00E9.
        int cp = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(length);
    }
    return out;
}

// Wrap splits the text into lines, Advance measures them, and Rasterize sizes the image from the
// widest one and gathers the glyphs into a single coverage map before writing pixels.
class StbTextRasterizer : public render::TextRasterizer {
public:
    StbTextRasterizer() {
        std::ifstream in(kFontPath, std::ios::binary);
        fontBytes_.assign(std::istreambuf_iterator<char>(in), {});
        // The empty check must come first, because the stb calls read the font's header without
        // knowing how many bytes there are.
        ready_ = !fontBytes_.empty() &&
                 stbtt_InitFont(&font_, fontBytes_.data(), stbtt_GetFontOffsetForIndex(fontBytes_.data(), 0));
        if (!ready_) engine::Log::Warning(std::string("Text is not drawn: cannot read the font ") + kFontPath);
    }

    render::RgbaImage Rasterize(const std::string& text, int pixelSize, int wrapWidth,
                                engine::TextAnchor alignment) override {
        if (!ready_ || text.empty()) return {};
        pixelSize = std::clamp(pixelSize, 4, 512);
        // SDL_ttf's point size is the em height at 72 dpi, which stb calls the em-to-pixels scale.
        const float scale = stbtt_ScaleForMappingEmToPixels(&font_, static_cast<float>(pixelSize));
        // These are in font units with descent normally negative, hence ascent - descent. With
        // 1900, -500 and 100 at scale 0.01, the baseline is 19, the line height 24 and the line
        // skip 25.
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&font_, &ascent, &descent, &gap);
        const int baseline = static_cast<int>(std::ceil(ascent * scale));
        const int lineHeight = static_cast<int>(std::ceil((ascent - descent) * scale));
        const int lineSkip = static_cast<int>(std::ceil((ascent - descent + gap) * scale));

        const std::vector<std::vector<int>> lines = Wrap(CodePoints(text), scale, wrapWidth);
        int width = 0;
        std::vector<int> lineWidths;
        for (const auto& line : lines) lineWidths.push_back(Advance(line, scale)), width = std::max(width, lineWidths.back());
        // Text made only of line breaks has no width and gives an empty image.
        if (width <= 0) return {};
        // The last line needs no gap below it: three lines with skip 25 and height 24 take 74
        // rows. Wrap returns at least one line, so size() - 1 cannot wrap round.
        const int height = lineSkip * static_cast<int>(lines.size() - 1) + lineHeight;
        render::RgbaImage image(width, height);
        std::vector<unsigned char> coverage(static_cast<size_t>(width) * height, 0);

        using A = engine::TextAnchor;
        // Only the horizontal part of the anchor counts here; whatever is neither centre nor right
        // starts at the left edge.
        const bool centre = alignment == A::UpperCenter || alignment == A::MiddleCenter || alignment == A::LowerCenter;
        const bool right = alignment == A::UpperRight || alignment == A::MiddleRight || alignment == A::LowerRight;
        for (size_t l = 0; l < lines.size(); ++l) {
            // In a block 100 wide, a line of 60 starts at 20 when centred and at 40 when
            // right-aligned.
            float x = static_cast<float>(centre ? (width - lineWidths[l]) / 2 : right ? width - lineWidths[l] : 0);
            const int y = static_cast<int>(l) * lineSkip + baseline;
            for (size_t i = 0; i < lines[l].size(); ++i) {
                const int glyph = stbtt_FindGlyphIndex(&font_, lines[l][i]);
                int advance = 0, bearing = 0;
                stbtt_GetGlyphHMetrics(&font_, glyph, &advance, &bearing);
                int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                // The pen keeps its fraction so rounding does not add up along the line: at x =
                // 12.25 the glyph is drawn with a 0.25 shift and placed from column 12.
                const float shift = x - std::floor(x);
                stbtt_GetGlyphBitmapBoxSubpixel(&font_, glyph, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
                const int gx = static_cast<int>(std::floor(x)) + x0, gy = y + y0;
                const int gw = x1 - x0, gh = y1 - y0;
                // A space has an empty box: nothing is drawn, but the pen still moves on.
                if (gw > 0 && gh > 0) {
                    std::vector<unsigned char> glyphPixels(static_cast<size_t>(gw) * gh);
                    stbtt_MakeGlyphBitmapSubpixel(&font_, glyphPixels.data(), gw, gh, gw, scale, scale, shift, 0, glyph);
                    for (int py = 0; py < gh; ++py)
                        for (int px = 0; px < gw; ++px) {
                            const int tx = gx + px, ty = gy + py;
                            // A glyph may reach past its advance, and so past the measured block;
                            // those pixels are cut off rather than written outside the buffer.
                            if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
                            unsigned char& at = coverage[static_cast<size_t>(ty) * width + tx];
                            // Neighbouring glyph boxes can overlap. Taking the larger value keeps
                            // the blank part of one box from erasing the glyph beside it.
                            at = std::max(at, glyphPixels[static_cast<size_t>(py) * gw + px]);
                        }
                }
                x += advance * scale;
                if (i + 1 < lines[l].size()) x += scale * stbtt_GetCodepointKernAdvance(&font_, lines[l][i], lines[l][i + 1]);
            }
        }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint8_t* p = image.At(x, y);
                // Colour is white even where nothing is drawn; the shape is in the alpha alone.
                p[0] = p[1] = p[2] = 255;
                p[3] = coverage[static_cast<size_t>(y) * width + x];
            }
        return image;
    }

private:
    // Adds up the same advances and kerning as the drawing loop in Rasterize. The two must stay in
    // step, or lines are misaligned or cut off at the edge.
    int Advance(const std::vector<int>& line, float scale) {
        float x = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&font_, line[i], &advance, &bearing);
            x += advance * scale;
            if (i + 1 < line.size()) x += scale * stbtt_GetCodepointKernAdvance(&font_, line[i], line[i + 1]);
        }
        return static_cast<int>(std::ceil(x));
    }

    // Lines at the text's breaks, and where a line would pass `wrapWidth`, at its last space
    // (a word longer than the width stays whole on its own line).
    std::vector<std::vector<int>> Wrap(const std::vector<int>& text, float scale, int wrapWidth) {
        std::vector<std::vector<int>> lines(1);
        for (int cp : text) {
            if (cp == '\n') {
                // Two breaks in a row leave an empty line, which still takes up its height.
                lines.emplace_back();
                continue;
            }
            lines.back().push_back(cp);
            // A space never starts a wrap, so a line may run over by its trailing space; the next
            // visible character then breaks there.
            if (wrapWidth <= 0 || cp == ' ' || Advance(lines.back(), scale) <= wrapWidth) continue;
            std::vector<int>& line = lines.back();
            const auto space = std::find(line.rbegin(), line.rend(), ' ');
            if (space == line.rend()) continue;
            const auto cut = space.base();  // just after the space
            std::vector<int> rest(cut, line.end());
            // The space itself is dropped: if "ab cd" grows too wide at the d, the line keeps "ab"
            // and "cd" starts the next. The rest is copied out first, since erasing ends the
            // iterators.
            line.erase(cut - 1, line.end());
            lines.push_back(std::move(rest));
        }
        return lines;
    }

    // font_ points into these bytes, so they must stay unchanged for as long as it is used.
    std::vector<unsigned char> fontBytes_;
    stbtt_fontinfo font_{};
    bool ready_ = false;
};

}  // namespace

}  // namespace web

namespace render {
// Returns an object even when the font could not be read; its images are then empty.
std::unique_ptr<TextRasterizer> MakeTextRasterizer() { return std::make_unique<web::StbTextRasterizer>(); }
}  // namespace render
