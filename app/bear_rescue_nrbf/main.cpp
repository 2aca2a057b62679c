// bear-rescue-nrbf dump FILE: shows an object-graph file's records and objects as JSON.
// Exit 0 shown, 1 the file is unreadable or malformed (one line with the byte offset), 2 bad usage.
#include <iostream>
#include <string>

#include "core/nrbf/nrbf_file.h"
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
    try {
        const nrbf::ReaderLimits limits;
        nrbf::Document document = nrbf::ReadDocument(nrbf::ReadGraphFile(file, limits), limits);
        nrbf::WriteDocumentJson(document, std::cout);
    } catch (const nrbf::NrbfError& e) {
        return Refuse(file, e.offset(), e.what());
    }
    std::cout.flush();
    return std::cout ? 0 : 1;
}
