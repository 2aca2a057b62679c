#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/nrbf/nrbf_document.h"

namespace com::velmor::core::nrbf {

// Every size in a file is checked against these before anything is allocated for it, so a
// hostile file costs at most about maxBytes plus 16 bytes per value in memory, where an object
// or a record counts as the values its own entry takes (kObjectValues, kRecordValues): with
// the defaults, about 16 MB for the file and 32 MB for what is read from it.
struct ReaderLimits {
    // An object's entry in the document (with the slack of a growing table) and in the id
    // index, in 16-byte values; a record's entry in the layout list.
    static constexpr std::size_t kObjectValues = 24;
    static constexpr std::size_t kRecordValues = 2;

    std::size_t maxBytes = 16u << 20;
    std::size_t maxValues = 1u << 21;  // members, elements, objects and records of the whole graph
    int maxDepth = 64;                 // records nested inside records
    // Typed reading copies an object each time it is named (texts, classes held by value), so
    // what it builds is bounded apart from the file.
    std::size_t maxBuiltBytes = 64u << 20;
    int maxRank = 32;
};

// Parses one object graph. Throws NrbfError for any file that is not one.
Document ReadDocument(std::span<const std::uint8_t> bytes, const ReaderLimits& limits = {});

}  // namespace com::velmor::core::nrbf
