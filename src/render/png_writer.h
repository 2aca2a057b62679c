#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "render/rgba_image.h"

namespace render {

// Writes RGBA images as PNG files. The image data goes into stored (uncompressed) deflate
// blocks: screenshots are rare and small enough that compression is not worth a dependency.
class PngWriter {
public:
    static std::vector<std::uint8_t> Encode(const RgbaImage& image);
    // False with `error` set when the image is empty or the file cannot be written.
    static bool Write(const std::string& path, const RgbaImage& image, std::string& error);

    static std::uint32_t Crc32(const std::uint8_t* data, size_t size, std::uint32_t crc = 0);
    static std::uint32_t Adler32(const std::uint8_t* data, size_t size);
};

}  // namespace render
