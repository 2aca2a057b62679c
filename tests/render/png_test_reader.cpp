/*
 * Decodes a PNG from memory or from a file into an RGBA image, accepting just 8-bit RGBA pixels,
 * stored deflate blocks and unfiltered rows. The bytes pass through three stages: chunks are
 * walked and their image data joined, the zlib stream is unpacked into raw rows, and the rows are
 * copied out. A failure at any check returns false with the reason in the error string.
 */
#include "png_test_reader.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "render/png_writer.h"

namespace render_testing {

namespace {
std::uint32_t U32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
}  // namespace

bool ReadStoredPng(const std::vector<std::uint8_t>& bytes, render::RgbaImage& image, std::string& error) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The comma operator sets the message and then yields false as the return value.
    if (bytes.size() < 8 || std::memcmp(bytes.data(), signature, 8) != 0) return error = "no PNG signature", false;
    size_t at = 8;
    int width = 0, height = 0;
    std::vector<std::uint8_t> zlib;
    bool ended = false;
    while (!ended) {
        // An empty chunk still takes 12 bytes: length, type and CRC, 4 each.
        if (at + 12 > bytes.size()) return error = "truncated chunk", false;
        const std::uint32_t len = U32(&bytes[at]);
        if (at + 12 + len > bytes.size()) return error = "chunk runs past the end", false;
        const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        const std::uint8_t* data = &bytes[at + 8];
        // The CRC covers the type and the data but not the length field, hence len + 4 from the
        // type.
        if (render::PngWriter::Crc32(&bytes[at + 4], len + 4) != U32(data + len)) return error = "bad CRC in " + type, false;
        if (type == "IHDR") {
            width = static_cast<int>(U32(data));
            height = static_cast<int>(U32(data + 4));
            if (data[8] != 8 || data[9] != 6) return error = "not 8-bit RGBA", false;
        } else if (type == "IDAT") {
            // One zlib stream may be split over several IDAT chunks, so they are joined before
            // unpacking.
            zlib.insert(zlib.end(), data, data + len);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + len;
    }
    if (zlib.size() < 6) return error = "no image data", false;
    std::vector<std::uint8_t> raw;
    size_t z = 2;
    for (bool last = false; !last;) {
        if (z + 5 > zlib.size()) return error = "truncated deflate block", false;
        last = zlib[z] & 1;
        if ((zlib[z] >> 1) != 0) return error = "not a stored block", false;
        // Block lengths are little-endian, unlike the fields U32 reads. Bytes 05 00 FA FF give len
        // 5 and nlen 0xFFFA, its complement.
        const unsigned len = zlib[z + 1] | (zlib[z + 2] << 8);
        const unsigned nlen = zlib[z + 3] | (zlib[z + 4] << 8);
        if ((len ^ 0xFFFFu) != nlen) return error = "bad stored block length", false;
        z += 5;
        if (z + len > zlib.size()) return error = "stored block runs past the end", false;
        raw.insert(raw.end(), zlib.begin() + static_cast<long>(z), zlib.begin() + static_cast<long>(z + len));
        z += len;
    }
    if (z + 4 > zlib.size() || U32(&zlib[z]) != render::PngWriter::Adler32(raw.data(), raw.size()))
        return error = "bad Adler checksum", false;
    const size_t stride = static_cast<size_t>(width) * 4;
    // Each row has one filter byte before its pixels: at width 540, 2160 + 1 bytes.
    if (raw.size() != (stride + 1) * height) return error = "image data has the wrong size", false;
    image = render::RgbaImage(width, height);
    for (int y = 0; y < height; ++y) {
        // The caller's image is already replaced here, so a refusal leaves it partly filled.
        if (raw[y * (stride + 1)] != 0) return error = "unexpected row filter", false;
        std::memcpy(image.At(0, y), &raw[y * (stride + 1) + 1], stride);
    }
    return true;
}

bool ReadStoredPngFile(const std::string& path, render::RgbaImage& image, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return error = "cannot open " + path, false;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadStoredPng(bytes, image, error);
}

}  // namespace render_testing
