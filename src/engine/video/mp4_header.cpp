/*
 * Finds the facts by walking nested boxes: ForEachBox runs over the file, then over moov, then
 * over each trak until a size is found. The visitors write into one shared result and mark what
 * they found in timed and sized. Both marks are needed for an answer, so a file with only one of
 * them gives an empty result.
 */
#include "engine/video/mp4_header.h"

#include <cstdint>

namespace engine {

namespace {

// Does no bounds check: callers make sure that at + count lies within bytes, with count at most 8.
std::uint64_t BigEndian(std::string_view bytes, size_t at, int count) {
    std::uint64_t v = 0;
    for (int i = 0; i < count; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return v;
}

// Calls `visit(type, body)` for each box in `bytes`; stops at the first malformed one.
template <class Visit>
void ForEachBox(std::string_view bytes, Visit&& visit) {
    size_t at = 0;
    // The subtraction cannot wrap, as a box is stepped over only after its size was found to fit
    // in what is left.
    while (bytes.size() - at >= 8) {
        std::uint64_t size = BigEndian(bytes, at, 4);
        size_t header = 8;
        // A size of 1 means the real size follows as 64 bits; 0 means the box runs to the end of
        // its container.
        if (size == 1) {
            if (bytes.size() - at < 16) return;
            size = BigEndian(bytes, at + 8, 8);
            header = 16;
        } else if (size == 0) {
            size = bytes.size() - at;
        }
        // A size below the header would make the body length wrap, and a size of 0 read from the
        // 64-bit field would never advance.
        if (size < header || size > bytes.size() - at) return;
        visit(bytes.substr(at + 4, 4), bytes.substr(at + header, static_cast<size_t>(size) - header));
        at += static_cast<size_t>(size);
    }
}

}  // namespace

std::optional<Mp4Facts> ReadMp4Facts(std::string_view file) {
    Mp4Facts facts;
    bool timed = false, sized = false;
    ForEachBox(file, [&](std::string_view type, std::string_view moov) {
        if (type != "moov") return;
        ForEachBox(moov, [&](std::string_view inner, std::string_view body) {
            if (inner == "mvhd" && !body.empty()) {
                // Version 1 keeps 64-bit times: creation, modification, then timescale, duration.
                const bool wide = body[0] == 1;
                // Skips version and flags (4 bytes) and two times: 4 + 2 * 4 = 12, or 4 + 2 * 8 =
                // 20.
                const size_t at = wide ? 20 : 12;
                if (body.size() < at + (wide ? 12u : 8u)) return;
                const std::uint64_t timescale = BigEndian(body, at, 4);
                const std::uint64_t duration = BigEndian(body, at + 4, wide ? 8 : 4);
                if (timescale == 0) return;
                facts.duration = static_cast<double>(duration) / static_cast<double>(timescale);
                timed = true;
            } else if (inner == "trak" && !sized) {
                ForEachBox(body, [&](std::string_view trakBox, std::string_view tkhd) {
                    if (trakBox != "tkhd" || tkhd.empty()) return;
                    // Width and height are the last eight bytes, 16.16 fixed point.
                    const size_t at = tkhd[0] == 1 ? 88 : 76;
                    if (tkhd.size() < at + 8) return;
                    // The shift drops the fraction: 0x05000000 gives 1280.
                    const int w = static_cast<int>(BigEndian(tkhd, at, 4) >> 16);
                    const int h = static_cast<int>(BigEndian(tkhd, at + 4, 4) >> 16);
                    // Leaves sized false, so the next trak is still tried.
                    if (w <= 0 || h <= 0) return;  // a sound track
                    facts.width = w;
                    facts.height = h;
                    sized = true;
                });
            }
        });
    });
    if (!timed || !sized) return std::nullopt;
    return facts;
}

}  // namespace engine
