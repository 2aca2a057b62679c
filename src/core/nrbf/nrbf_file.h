#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/nrbf/nrbf_reader.h"

namespace com::velmor::core::nrbf {

// The whole file, refused (NrbfError at byte 0) when it is missing, unreadable or over
// limits.maxBytes; the size is checked before anything is read.
std::vector<std::uint8_t> ReadGraphFile(const std::string& path, const ReaderLimits& limits);

}  // namespace com::velmor::core::nrbf
