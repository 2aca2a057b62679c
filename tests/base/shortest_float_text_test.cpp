// The shortest float text the browser build's standard library is given, held to the real
// std::to_chars of this build: the same text for chosen and for random values.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "base/shortest_float_text.h"

namespace base {
namespace {

// Reference text from std::to_chars, which writes no terminator: the string runs from the buffer
// to the returned end pointer. The shortest form of any double fits easily in 64 bytes.
template <class F>
std::string Standard(F value) {
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

TEST(ShortestFloatTextTest, WritesWhatTheStandardWritesForChosenValues) {
    // The values fall on both sides of the choice between plain and exponent form, where the
    // shorter text wins: 1e6f is 1e+06 rather than 1000000, but 100.f stays 100.
    const float floats[] = {0.f, -0.f, 1.f, 60.f, 67.f, 100.f, 1.3f, -1.5f, 0.1f, 1e-5f, 1.25e-4f, 123456.f,
                            1e6f, 1234567.f, 1e20f, 123456789012.f, 3.4028235e38f, 1.17549435e-38f, 1e-45f,
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (float f : floats) EXPECT_EQ(ShortestFloatText(f), Standard(f)) << Standard(f);
    const double doubles[] = {0.0, 60.0, 0.1, 1.0 / 3.0, 1e100, 1.7976931348623157e308, 5e-324, 2.5e-7, 1e21, 123e18};
    for (double d : doubles) EXPECT_EQ(ShortestFloatText(d), Standard(d)) << Standard(d);
    EXPECT_EQ(ShortestFloatText(std::nanf("")), "nan");
}

TEST(ShortestFloatTextTest, WritesWhatTheStandardWritesForRandomBitPatterns) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // One draw serves both types, its low 32 bits as a float and all 64 as a double. Random
        // bits spread over the exponents, tiny to huge; NaN and infinity patterns are skipped.
        const std::uint64_t bits = random();
        float f;
        const std::uint32_t low = static_cast<std::uint32_t>(bits);
        std::memcpy(&f, &low, sizeof f);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(f)) ASSERT_EQ(ShortestFloatText(f), Standard(f)) << Standard(f);
        if (std::isfinite(d)) ASSERT_EQ(ShortestFloatText(d), Standard(d)) << Standard(d);
    }
}

}  // namespace
}  // namespace base
