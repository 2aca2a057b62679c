/*
 * Checks the PNG writer against outside facts and against an independent reader. The two checksums
 * are held to known values, then fed in two pieces to show that a running value carries over.
 * Generated images then go through encoding and the strict test reader, in memory and through a
 * real file, and must come back with the same pixels. The last tests cover refusals, where both
 * the false return and the reason text count.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "png_test_reader.h"
#include "render/png_writer.h"

namespace {

using render::PngWriter;
using render::RgbaImage;

// Each channel follows its own rule, so swapped channels, shifted rows or lost alpha change the
// pixels. Values wrap at 256: at x = 40 red is 280 - 256 = 24.
RgbaImage Gradient(int w, int h) {
    RgbaImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img.At(x, y);
            p[0] = static_cast<std::uint8_t>(x * 7);
            p[1] = static_cast<std::uint8_t>(y * 3);
            p[2] = static_cast<std::uint8_t>(x ^ y);
            p[3] = static_cast<std::uint8_t>(255 - x);
        }
    return img;
}

TEST(PngChecksums, MatchPublishedCheckValues) {
    const char* text = "123456789";
    EXPECT_EQ(PngWriter::Crc32(reinterpret_cast<const std::uint8_t*>(text), 9), 0xCBF43926u);
    const char* wiki = "Wikipedia";
    EXPECT_EQ(PngWriter::Adler32(reinterpret_cast<const std::uint8_t*>(wiki), 9), 0x11E60398u);
    // Adler-32 starts from 1, not 0, so no input at all must give 1.
    EXPECT_EQ(PngWriter::Adler32(nullptr, 0), 1u);
}

// The file is written in pieces, so each checksum must continue across any split; all-0xFF
// input over many runs catches sums taken modulo too late.
TEST(PngChecksums, ContinueAcrossSplits) {
    const std::vector<std::uint8_t> ones(40000, 0xFF);
    const std::uint32_t crc = PngWriter::Crc32(ones.data(), ones.size());
    const std::uint32_t adler = PngWriter::Adler32(ones.data(), ones.size());
    EXPECT_EQ(adler, 0x0AB0ACD6u);  // what zlib gives for 40,000 bytes of 0xFF
    // 5552 is the longest run of 0xFF bytes that 32-bit Adler sums hold before the modulo is due,
    // so the splits fall on it and on either side. Split 0 makes the first piece empty, which must
    // leave the starting value untouched.
    for (size_t split : {size_t{0}, size_t{1}, size_t{5551}, size_t{5552}, size_t{5553}, size_t{39999}}) {
        EXPECT_EQ(PngWriter::Crc32(ones.data() + split, ones.size() - split, PngWriter::Crc32(ones.data(), split)), crc)
            << split;
        EXPECT_EQ(PngWriter::Adler32(ones.data() + split, ones.size() - split, PngWriter::Adler32(ones.data(), split)),
                  adler)
            << split;
    }
}

// Sizes around the 65535-byte stored-block limit catch off-by-one splits.
class PngRoundTrip : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(PngRoundTrip, DecodesToTheSamePixels) {
    const auto [w, h] = GetParam();
    const RgbaImage img = Gradient(w, h);
    RgbaImage back;
    std::string error;
    ASSERT_TRUE(render_testing::ReadStoredPng(PngWriter::Encode(img), back, error)) << error;
    EXPECT_EQ(back.width, w);
    EXPECT_EQ(back.height, h);
    EXPECT_EQ(back.pixels, img.pixels);
}

// Each row is one filter byte plus four bytes a pixel. 16383 pixels make 65533 bytes, which fit
// one block; 16384 make 65537, which need a second. 540x96 gives 96 * 2161 = 207456 bytes, so rows
// also straddle block ends.
INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTrip,
                         ::testing::Values(std::pair{1, 1}, std::pair{3, 5}, std::pair{16383, 1},
                                           std::pair{16384, 1}, std::pair{540, 96}));

TEST(PngWriterFile, WritesAReadableFile) {
    // The process id keeps test runs going on at the same time off each other's file.
    const auto path = std::filesystem::temp_directory_path() / ("png_writer_test-" + std::to_string(getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(PngWriter::Write(path.string(), Gradient(20, 10), error)) << error;
    RgbaImage back;
    ASSERT_TRUE(render_testing::ReadStoredPngFile(path.string(), back, error)) << error;
    EXPECT_EQ(back.pixels, Gradient(20, 10).pixels);
    std::filesystem::remove(path);
}

TEST(PngWriterFile, RefusesWithAReason) {
    std::string error;
    EXPECT_FALSE(PngWriter::Write("/tmp/never.png", RgbaImage{}, error));
    EXPECT_EQ(error, "no image to write");
    error.clear();
    EXPECT_FALSE(PngWriter::Write("/no/such/folder/shot.png", Gradient(2, 2), error));
    EXPECT_NE(error.find("/no/such/folder/shot.png"), std::string::npos) << error;
}

// A full disk is a failure, said so, and the path is left as it was: a device is not removed.
TEST(PngWriterFile, AFullDiskFailsAndRemovesNothingButItsOwnFile) {
    std::string error;
    // /dev/full opens normally and fails on writing, so this gets past the open that the missing
    // folder stops at.
    EXPECT_FALSE(PngWriter::Write("/dev/full", Gradient(540, 96), error));
    EXPECT_EQ(error, "cannot write /dev/full");
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

}  // namespace
