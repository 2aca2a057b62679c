/*
 * Converts between C++ values and whole documents or byte streams. Encoding runs a value through
 * its Codec into an Encoder's document, which WriteDocument turns into bytes; decoding goes
 * through ReadDocument and then the Codec with a Decoder. Both directions split on BoxedRoot: a
 * lone primitive has no object of its own and gets a one-member class object, while other types
 * start from a reference to the root object.
 */
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "core/nrbf/nrbf_codec.h"
#include "core/nrbf/nrbf_reader.h"
#include "core/nrbf/nrbf_writer.h"

namespace com::velmor::core::nrbf {

// A primitive alone is written as its boxed system class with the one member "m_value".
template <class T>
concept BoxedRoot = PrimitiveValue<T> && !std::is_same_v<T, DateTime>;

// A primitive that is not a BoxedRoot, namely DateTime, fails both halves and cannot be a root.
template <class T>
concept GraphRoot = BoxedRoot<T> || (Encodable<T> && !PrimitiveValue<T>);

template <GraphRoot T>
Document EncodeGraph(const T& value) {
    Encoder e;
    if constexpr (BoxedRoot<T>) {
        GraphObject object;
        object.id = e.NewId();
        ClassObject body;
        body.classIndex = e.ClassIndex(BoxedPrimitiveTypeName(PrimitiveOf<T>()), "", {"m_value"},
                                       {Codec<T>::Describe(e)});
        body.members.push_back(Codec<T>::Encode(e, value));
        object.body = std::move(body);
        e.document.rootId = e.document.Add(std::move(object));
    } else {
        Value root = Codec<T>::Encode(e, value);
        // A null or an inline primitive has no object id that rootId could name.
        if (root.kind != Value::Kind::Reference) throw NrbfError(0, "an empty value cannot be the root of a graph");
        e.document.rootId = root.id;
    }
    return std::move(e.document);
}

template <GraphRoot T>
T DecodeGraph(const Document& document, const ReaderLimits& limits = {}) {
    Decoder d(document, limits);
    T out{};
    if constexpr (BoxedRoot<T>) {
        const GraphObject* root = document.Find(document.rootId);
        const auto* body = root ? std::get_if<ClassObject>(&root->body) : nullptr;
        const ClassInfo* info = body ? &document.ClassOf(*body) : nullptr;
        if (!info || info->name != BoxedPrimitiveTypeName(PrimitiveOf<T>()) || info->libraryId != -1 ||
            info->memberNames.size() != 1 || info->memberNames[0] != "m_value")
            throw NrbfError(root ? root->offset : 0,
                            std::string("the root is not a boxed ") + PrimitiveTypeName(PrimitiveOf<T>()));
        // A non-null info implies a non-null root and body, so both can be dereferenced from here
        // on.
        Decoder::Visit visit(d, *root);
        Codec<T>::Decode(d, body->members[0], out);
    } else {
        Codec<T>::Decode(d, Value::Reference(document.rootId), out);
    }
    return out;
}

template <GraphRoot T>
std::vector<std::uint8_t> SerializeGraph(const T& value) {
    return WriteDocument(EncodeGraph(value));
}

// Throws NrbfError for a malformed file and for a graph that is not a T.
template <GraphRoot T>
T DeserializeGraph(std::span<const std::uint8_t> bytes, const ReaderLimits& limits = {}) {
    return DecodeGraph<T>(ReadDocument(bytes, limits), limits);
}

}  // namespace com::velmor::core::nrbf
