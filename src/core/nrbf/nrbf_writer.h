#pragma once
#include <cstdint>
#include <vector>

#include "core/nrbf/nrbf_document.h"

namespace com::velmor::core::nrbf {

// Writes a graph the way the .NET binary formatter lays one out: the root first, every other
// object after the one that first refers to it, strings inline where first met, a class's
// member list once and then by reference, each library just before its first class.
// Throws NrbfError when the graph is not self-consistent (a reference to no object, a member
// value that does not fit its declared type).
std::vector<std::uint8_t> WriteDocument(const Document& document);

}  // namespace com::velmor::core::nrbf
