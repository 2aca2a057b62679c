/*
 * Keeps a graph's objects in a growing vector and finds them by id through a map from id to vector
 * position.
 */
#include "core/nrbf/nrbf_document.h"

namespace com::velmor::core::nrbf {

const GraphObject* Document::Find(std::int32_t id) const {
    auto it = index_.find(id);
    // The pointer goes into the vector, so a later Add may invalidate it.
    return it == index_.end() ? nullptr : &objects[it->second];
}

std::int32_t Document::Add(GraphObject object) {
    std::int32_t id = object.id;
    index_.emplace(id, objects.size());
    objects.push_back(std::move(object));
    return id;
}

std::string Document::LibraryOf(const ClassInfo& info) const {
    if (info.libraryId == -1) return {};
    auto it = libraries.find(info.libraryId);
    return it == libraries.end() ? std::string() : it->second;
}

}  // namespace com::velmor::core::nrbf
