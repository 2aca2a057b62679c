// bear-rescue-nrbf dump FILE: shows an object-graph file's records and objects as JSON.
// Exit 0 shown, 1 the file is unreadable or malformed (one line with the byte offset), 2 bad usage.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "core/nrbf/nrbf_json.h"
#include "core/nrbf/nrbf_reader.h"

namespace nrbf = com::velmor::core::nrbf;

namespace {

int Usage() {
    std::cerr << "usage: bear-rescue-nrbf dump FILE\n"
                 "  prints the object-graph file's records and objects as JSON\n";
    return 2;
}

int Refuse(const std::string& file, std::size_t offset, const std::string& reason) {
    std::cerr << "bear-rescue-nrbf: " << file << ": at byte " << offset << ": " << reason << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "dump") return Usage();
    const std::string file = argv[2];
    const nrbf::ReaderLimits limits;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return Refuse(file, 0, "no such file");
    auto size = std::filesystem::file_size(file, ec);
    if (ec) return Refuse(file, 0, "cannot be read");
    if (size > limits.maxBytes)
        return Refuse(file, 0, "file of " + std::to_string(size) + " bytes is larger than the limit of " +
                                   std::to_string(limits.maxBytes));
    std::vector<std::uint8_t> bytes(size);
    std::ifstream in(file, std::ios::binary);
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return Refuse(file, 0, "cannot be read");
    try {
        nrbf::Document document = nrbf::ReadDocument(bytes, limits);
        nrbf::WriteDocumentJson(document, std::cout);
    } catch (const nrbf::NrbfError& e) {
        return Refuse(file, e.offset(), e.what());
    }
    std::cout.flush();
    return std::cout ? 0 : 1;
}
