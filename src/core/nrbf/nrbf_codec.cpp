/*
 * Holds the parts of encoding and decoding that do not depend on a C++ type. The encoder hands out
 * ids and reuses library and class entries, while the decoder resolves references, counts what it
 * builds and throws with the current path and an offset. Visit brackets the building of an object,
 * so nested decoding can detect a cycle and restore the enclosing offset afterwards.
 */
#include "core/nrbf/nrbf_codec.h"

namespace com::velmor::core::nrbf {

std::int32_t Encoder::Library(const std::string& name) {
    auto it = libraries_.find(name);
    if (it != libraries_.end()) return it->second;
    std::int32_t id = NewId();
    libraries_.emplace(name, id);
    document.libraries.emplace(id, name);
    return id;
}

Value Encoder::String(std::string text) {
    GraphObject object;
    object.id = NewId();
    object.body = StringObject{std::move(text)};
    return Value::Reference(document.Add(std::move(object)));
}

std::size_t Encoder::ClassIndex(const std::string& name, const std::string& library,
                                std::vector<std::string> memberNames, std::vector<MemberType> memberTypes) {
    // The newline separates the two names, so library ab with class c differs from library a with
    // class bc. For a known class the passed member lists are discarded and the first ones stay in
    // force.
    std::string key = library + "\n" + name;
    auto it = classes_.find(key);
    if (it != classes_.end()) return it->second;
    ClassInfo info;
    info.name = name;
    // -1 marks a system class, which belongs to no library; ClassCodec tests for the same value
    // when reading.
    info.libraryId = library.empty() ? -1 : Library(library);
    info.memberNames = std::move(memberNames);
    info.memberTypes = std::move(memberTypes);
    document.classes.push_back(std::move(info));
    classes_.emplace(key, document.classes.size() - 1);
    return document.classes.size() - 1;
}

void Decoder::Fail(const std::string& message) const { throw NrbfError(offset_, path_ + " " + message); }

void Decoder::Fail(const std::string& message, const GraphObject& at) const {
    throw NrbfError(at.offset, path_ + " " + message);
}

const GraphObject* Decoder::Target(const Value& value, bool nullable, const char* expected) {
    if (value.kind == Value::Kind::Null) {
        if (nullable) return nullptr;
        Fail(std::string("is null, expected ") + expected);
    }
    if (value.kind != Value::Kind::Reference) Fail(std::string("holds a primitive, expected ") + expected);
    const GraphObject* o = document_.Find(value.id);
    if (!o) Fail("refers to object " + std::to_string(value.id) + ", which the file lacks");
    return o;
}

void Decoder::Charge(std::size_t values, std::size_t bytes) {
    builtValues_ += values;
    builtBytes_ += bytes;
    if (builtValues_ > limits_.maxValues || builtBytes_ > limits_.maxBuiltBytes)
        Fail("makes the objects read from the file grow past the limit of " + std::to_string(limits_.maxValues) +
             " values or " + std::to_string(limits_.maxBuiltBytes) + " bytes (an object named many times is built each time)");
}

Decoder::Visit::Visit(Decoder& d, const GraphObject& object) : d_(d), id_(object.id), previousOffset_(d.offset_) {
    // Both checks precede the insert: a constructor that throws runs no destructor, so nothing
    // would take the id out again, and the enclosing entry for a repeated id stays intact.
    if (d.active_.count(object.id))
        d.Fail("refers back to object " + std::to_string(object.id) + ", which contains it: a cycle of references");
    if (static_cast<int>(d.active_.size()) >= d.limits_.maxDepth)
        d.Fail("nests objects deeper than " + std::to_string(d.limits_.maxDepth) + " levels");
    d.active_.insert(object.id);
    d.offset_ = object.offset;
}

Decoder::Visit::~Visit() {
    d_.active_.erase(id_);
    d_.offset_ = previousOffset_;
}

// Without a comma, find gives npos and the whole name is returned.
std::string_view LibrarySimpleName(std::string_view library) { return library.substr(0, library.find(',')); }

std::string DescribeClass(const Document& document, const ClassInfo& info) {
    std::string library = document.LibraryOf(info);
    return info.name + (library.empty() ? "" : " (" + library + ")");
}

}  // namespace com::velmor::core::nrbf
