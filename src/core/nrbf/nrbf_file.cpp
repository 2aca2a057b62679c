/*
 * Loads a file into memory in one read, after checks on its existence, kind and size, and reports
 * each failure it detects as an NrbfError at byte 0.
 */
#include "core/nrbf/nrbf_file.h"

#include <filesystem>
#include <fstream>

namespace com::velmor::core::nrbf {

std::vector<std::uint8_t> ReadGraphFile(const std::string& path, const ReaderLimits& limits) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) throw NrbfError(0, "no such file");
    if (!std::filesystem::is_regular_file(path, ec)) throw NrbfError(0, "is not a regular file");
    auto size = std::filesystem::file_size(path, ec);
    if (ec) throw NrbfError(0, "cannot be read");
    // Compared before the vector is allocated, so an oversized file costs no memory.
    if (size > limits.maxBytes)
        throw NrbfError(0, "file of " + std::to_string(size) + " bytes is larger than the limit of " +
                               std::to_string(limits.maxBytes));
    std::vector<std::uint8_t> bytes(size);
    std::ifstream in(path, std::ios::binary);
    // A read that yields fewer than `size` bytes also fails here.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        throw NrbfError(0, "cannot be read");
    return bytes;
}

}  // namespace com::velmor::core::nrbf
