#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "render/rgba_image.h"

namespace render_testing {

// Reads back the PNGs the game writes (8-bit RGBA, filter none, stored deflate blocks) and
// checks every length, CRC and checksum on the way. Anything else is refused with a reason.
bool ReadStoredPng(const std::vector<std::uint8_t>& bytes, render::RgbaImage& image, std::string& error);
bool ReadStoredPngFile(const std::string& path, render::RgbaImage& image, std::string& error);

}  // namespace render_testing
