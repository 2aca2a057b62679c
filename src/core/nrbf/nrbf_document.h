#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "core/nrbf/nrbf_types.h"

namespace com::velmor::core::nrbf {

// A file that is not a well-formed object graph, or a graph that does not fit the type asked
// for; `offset` is the byte where the fault lies.
class NrbfError : public std::runtime_error {
public:
    NrbfError(std::size_t offset, const std::string& message)
        : std::runtime_error(message), offset_(offset) {}
    std::size_t offset() const { return offset_; }

private:
    std::size_t offset_;
};

// The declared type of a member or of an array's elements.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    std::int32_t libraryId = 0;                     // Class
    bool operator==(const MemberType&) const = default;
};

// A member or element: null, an inline primitive, or a reference to an object of the graph.
// Kept to 16 bytes, since a file may hold millions of them.
struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    PrimitiveType type = PrimitiveType::Null;
    std::int32_t id = 0;  // Reference
    union {
        std::int64_t i;  // Boolean, SByte, Int16, Int32, Int64, TimeSpan
        std::uint64_t u;  // Byte, UInt16, UInt32, UInt64, DateTime (raw), Char (code point), Decimal (text index)
        double d;         // Single, Double
    };
    Value() : i(0) {}
    static Value Null() { return {}; }
    static Value Reference(std::int32_t id) {
        Value v;
        v.kind = Kind::Reference;
        v.id = id;
        return v;
    }
    static Value Signed(PrimitiveType t, std::int64_t x) {
        Value v = Prim(t);
        v.i = x;
        return v;
    }
    static Value Unsigned(PrimitiveType t, std::uint64_t x) {
        Value v = Prim(t);
        v.u = x;
        return v;
    }
    static Value Real(PrimitiveType t, double x) {
        Value v = Prim(t);
        v.d = x;
        return v;
    }

private:
    static Value Prim(PrimitiveType t) {
        Value v;
        v.kind = Kind::Primitive;
        v.type = t;
        return v;
    }
};

// A class's name, library and members, shared by every object of that class in a file.
struct ClassInfo {
    std::string name;
    std::int32_t libraryId = -1;  // -1: a system class
    std::vector<std::string> memberNames;
    bool hasMemberTypes = true;
    std::vector<MemberType> memberTypes;  // empty unless hasMemberTypes
};

struct StringObject {
    std::string value;
};

struct ClassObject {
    std::size_t classIndex = 0;  // into Document::classes
    std::vector<Value> members;  // in the order of the class's member names
};

struct ArrayObject {
    BinaryArrayType shape = BinaryArrayType::Single;
    std::vector<std::int32_t> lengths;
    std::vector<std::int32_t> lowerBounds;  // offset shapes only
    MemberType elementType;
    std::vector<Value> elements;  // row-major
};

struct GraphObject {
    std::int32_t id = 0;
    std::size_t offset = 0;  // of its record in the file
    std::variant<StringObject, ClassObject, ArrayObject> body;
};

// One record as it stood in the file, for showing a file's layout.
struct RecordEntry {
    std::size_t offset = 0;
    RecordType type = RecordType::MessageEnd;
    std::int32_t id = 0;  // object or library id, 0 when the record has none
};

// A whole object graph: what the reader produces and the writer consumes.
struct Document {
    std::int32_t rootId = 1;
    std::int32_t headerId = -1;
    std::unordered_map<std::int32_t, std::string> libraries;
    std::vector<ClassInfo> classes;
    std::vector<GraphObject> objects;
    std::vector<std::string> decimals;  // texts of Decimal values
    std::vector<RecordEntry> records;   // filled by the reader

    // Null when the graph holds no object with that id.
    const GraphObject* Find(std::int32_t id) const;
    std::int32_t Add(GraphObject object);  // indexes it; its id must be new
    const ClassInfo& ClassOf(const ClassObject& object) const { return classes[object.classIndex]; }
    // The library's name, or "" for a system class.
    std::string LibraryOf(const ClassInfo& info) const;

private:
    std::unordered_map<std::int32_t, std::size_t> index_;
};

}  // namespace com::velmor::core::nrbf
