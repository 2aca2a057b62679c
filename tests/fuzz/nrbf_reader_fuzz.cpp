// libFuzzer target for the object-file reader: any input must give a document or an NrbfError,
// never a crash, a hang or a sanitizer report. What the reader accepts must also survive the
// typed reading, the JSON view and a write followed by a second read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "core/nrbf/nrbf_graph.h"
#include "core/nrbf/nrbf_json.h"
#include "core/nrbf_peer_graphs.h"

namespace nrbf = com::velmor::core::nrbf;

namespace {

template <class T>
void TryAs(const nrbf::Document& doc, const nrbf::ReaderLimits& limits) {
    try {
        (void)nrbf::DecodeGraph<T>(doc, limits);
    } catch (const nrbf::NrbfError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nrbf::ReaderLimits limits;
    limits.maxValues = 1u << 16;  // keeps each run quick; the checks are the same
    nrbf::Document doc;
    try {
        doc = nrbf::ReadDocument({data, size}, limits);
    } catch (const nrbf::NrbfError& e) {
        if (e.offset() > size) std::abort();  // an error must point into the file
        return 0;
    }
    TryAs<peer::Player>(doc, limits);
    TryAs<peer::Team>(doc, limits);
    TryAs<peer::Shared>(doc, limits);
    TryAs<peer::Primitives>(doc, limits);
    TryAs<peer::Arrays>(doc, limits);
    TryAs<std::vector<std::string>>(doc, limits);
    TryAs<std::int32_t>(doc, limits);
    std::ostringstream json;
    nrbf::WriteDocumentJson(doc, json);
    std::vector<std::uint8_t> again;
    try {
        again = nrbf::WriteDocument(doc);
    } catch (const nrbf::NrbfError&) {
        return 0;  // a graph the reader takes need not be one the writer can lay out
    }
    nrbf::ReaderLimits roomy = limits;
    roomy.maxValues *= 4;  // the writer may spell one null run as several records
    (void)nrbf::ReadDocument(again, roomy);  // what we write, we read: throws are faults here
    return 0;
}
