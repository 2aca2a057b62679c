#pragma once
#include <ostream>

#include "core/nrbf/nrbf_document.h"

namespace com::velmor::core::nrbf {

// Shows a document as JSON: its header, libraries, records with their byte offsets, and every
// object with its class, library, member names, types and values; a reference to another object
// is {"$ref": id}. Written as it goes, so the text costs no memory of its own.
void WriteDocumentJson(const Document& document, std::ostream& out);

}  // namespace com::velmor::core::nrbf
