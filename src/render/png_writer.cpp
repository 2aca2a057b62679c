/*
 * Builds a PNG front to back through a callback, so memory and file output share one path. Each
 * chunk's length precedes its bytes, so Stream computes the data size beforehand, and it must
 * match what StoredZlibOfRows then emits. A refused write sticks in the chunk: its remaining calls
 * do nothing and End reports it. Encode collects the bytes in a vector, while Write sends them to
 * a file and cleans up after a failure.
 */
#include "render/png_writer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace render {

namespace {

constexpr size_t kStoredBlockMax = 65535;

// The CRC of each possible byte value, worked out bit by bit on first use, so that Crc32 needs one
// lookup per byte.
const std::array<std::uint32_t, 256>& CrcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

std::array<std::uint8_t, 4> BigEndian(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

// One chunk on its way out: its length first, then its type and data under a running CRC.
class ChunkOut {
public:
    // The caller promises that exactly `length` bytes will follow through Data. The type goes
    // through Data because the CRC covers it; the length bypasses Data because the CRC leaves it
    // out.
    ChunkOut(const PngWriter::Put& put, const char type[4], std::uint32_t length) : put_(put) {
        const auto len = BigEndian(length);
        ok_ = put_(len.data(), len.size());
        Data(reinterpret_cast<const std::uint8_t*>(type), 4);
    }
    void Data(const std::uint8_t* data, size_t size) {
        if (!ok_ || size == 0) return;
        crc_ = PngWriter::Crc32(data, size, crc_);
        ok_ = put_(data, size);
    }
    bool End() {
        const auto crc = BigEndian(crc_);
        return ok_ && put_(crc.data(), crc.size());
    }

private:
    // Only a reference, so the callback has to outlive the chunk.
    const PngWriter::Put& put_;
    std::uint32_t crc_ = 0;
    bool ok_ = true;
};

// The image data as the format filters it, each row after its filter byte (0: none), fed to
// the chunk in stored blocks of at most 65535 bytes, with the zlib stream's header and Adler
// checksum around them.
void StoredZlibOfRows(const RgbaImage& image, ChunkOut& chunk) {
    const size_t stride = static_cast<size_t>(image.width) * 4;
    const size_t total = (stride + 1) * static_cast<size_t>(image.height);
    const std::uint8_t zlibHeader[2] = {0x78, 0x01};
    chunk.Data(zlibHeader, 2);
    std::uint32_t adler = 1;
    size_t at = 0;  // position in the filtered rows
    // The body runs at least once, so an image without rows still gets the one final block the
    // format needs. Blocks ignore row borders: at 200 x 100 pixels a filtered row is 801 bytes and
    // the total 80100, giving blocks of 65535 and 14565 bytes.
    do {
        const size_t len = std::min(kStoredBlockMax, total - at);
        // A last-block flag, then the length and its complement, both low byte first, unlike the
        // big-endian numbers elsewhere in the file. A length of 14565 (0x38E5) gives E5 38 1A C7.
        const std::uint8_t blockHeader[5] = {static_cast<std::uint8_t>(at + len == total ? 1 : 0),
                                             static_cast<std::uint8_t>(len), static_cast<std::uint8_t>(len >> 8),
                                             static_cast<std::uint8_t>(~len), static_cast<std::uint8_t>(~len >> 8)};
        chunk.Data(blockHeader, 5);
        for (const size_t end = at + len; at < end;) {
            const size_t row = at / (stride + 1);
            // Column 0 is the filter byte, so pixel bytes sit one further along. In the
            // 200-pixel-wide example the second block starts at 65535, which is row 81, column
            // 654: pixel byte 653 of that row.
            const size_t column = at % (stride + 1);
            if (column == 0) {
                const std::uint8_t filterNone = 0;
                chunk.Data(&filterNone, 1);
                adler = PngWriter::Adler32(&filterNone, 1, adler);
                ++at;
                continue;
            }
            const std::uint8_t* bytes = image.At(0, static_cast<int>(row)) + (column - 1);
            // Stops at whichever comes first, the end of the block or of the row, since the next
            // row needs its own filter byte.
            const size_t n = std::min(end - at, stride + 1 - column);
            chunk.Data(bytes, n);
            adler = PngWriter::Adler32(bytes, n, adler);
            at += n;
        }
    } while (at < total);
    const auto checksum = BigEndian(adler);
    chunk.Data(checksum.data(), checksum.size());
}

}  // namespace

std::uint32_t PngWriter::Crc32(const std::uint8_t* data, size_t size, std::uint32_t crc) {
    const auto& t = CrcTable();
    // Undoes the inversion that ended the previous call, so a CRC can be carried on piece by
    // piece; a starting 0 becomes all ones.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = t[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t PngWriter::Adler32(const std::uint8_t* data, size_t size, std::uint32_t adler) {
    // 5552 bytes is the most the sums can take before they could pass 32 bits.
    constexpr size_t kRun = 5552;
    // The low half is the sum of the bytes, the high half the sum of those running sums. Starting
    // at 1 makes even a zero filter byte count: it turns 1 into 0x00010001.
    std::uint32_t a = adler & 0xFFFF, b = adler >> 16;
    while (size > 0) {
        const size_t n = std::min(size, kRun);
        for (size_t i = 0; i < n; ++i) {
            a += data[i];
            b += a;
        }
        a %= 65521u;
        b %= 65521u;
        data += n;
        size -= n;
    }
    return (b << 16) | a;
}

bool PngWriter::Stream(const RgbaImage& image, const Put& put) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!put(kSignature, sizeof kSignature)) return false;

    ChunkOut header(put, "IHDR", 13);
    const auto width = BigEndian(static_cast<std::uint32_t>(image.width));
    const auto height = BigEndian(static_cast<std::uint32_t>(image.height));
    const std::uint8_t format[5] = {8, 6, 0, 0, 0};  // 8 bits, RGBA, deflate, no filter, no interlace
    header.Data(width.data(), 4);
    header.Data(height.data(), 4);
    header.Data(format, 5);
    if (!header.End()) return false;

    const size_t filtered = (static_cast<size_t>(image.width) * 4 + 1) * static_cast<size_t>(image.height);
    // Rounded up, and at least 1 to agree with the do-while loop that writes the blocks. For 80100
    // filtered bytes that is 2 blocks, so the chunk length is 2 + 10 + 80100 + 4 = 80116.
    const size_t blocks = std::max<size_t>(1, (filtered + kStoredBlockMax - 1) / kStoredBlockMax);
    ChunkOut data(put, "IDAT", static_cast<std::uint32_t>(2 + 5 * blocks + filtered + 4));
    StoredZlibOfRows(image, data);
    if (!data.End()) return false;

    return ChunkOut(put, "IEND", 0).End();
}

std::vector<std::uint8_t> PngWriter::Encode(const RgbaImage& image) {
    std::vector<std::uint8_t> out;
    // This callback never refuses bytes, so the result of Stream has nothing to tell.
    Stream(image, [&out](const std::uint8_t* data, size_t size) {
        out.insert(out.end(), data, data + size);
        return true;
    });
    return out;
}

bool PngWriter::Write(const std::string& path, const RgbaImage& image, std::string& error) {
    // The size check keeps the row reads within the pixel buffer, and comes before the file is
    // opened so that a bad image does not truncate an existing one.
    if (image.empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
        error = "no image to write";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot open " + path + " for writing: " + std::strerror(errno);
        return false;
    }
    const bool written =
        Stream(image, [f](const std::uint8_t* data, size_t size) { return std::fwrite(data, 1, size, f) == size; });
    // Closed whether or not the writing worked. The result counts too, because buffered bytes may
    // reach the disk only here.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        error = "cannot write " + path;
        // A half-written image is removed, never a device or whatever else the path names.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
        return false;
    }
    return true;
}

}  // namespace render
