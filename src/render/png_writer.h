#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "render/rgba_image.h"

namespace render {

// Writes RGBA images as PNG files. The image data goes into stored (uncompressed) deflate
// blocks: screenshots are rare and small enough that compression is not worth a dependency.
// The file is written as it is made, so a screenshot costs no second copy of the frame.
class PngWriter {
public:
    // Takes the next bytes of the file; false stops the writing.
    using Put = std::function<bool(const std::uint8_t* data, size_t size)>;

    static std::vector<std::uint8_t> Encode(const RgbaImage& image);
    // False when `put` refused some bytes.
    static bool Stream(const RgbaImage& image, const Put& put);
    // False with `error` set when the image is empty or the file cannot be written.
    static bool Write(const std::string& path, const RgbaImage& image, std::string& error);

    // Both continue a running checksum when given the one so far.
    static std::uint32_t Crc32(const std::uint8_t* data, size_t size, std::uint32_t crc = 0);
    static std::uint32_t Adler32(const std::uint8_t* data, size_t size, std::uint32_t adler = 1);
};

}  // namespace render
