/*
 * Turns the numeric codes of the object-graph format into names and sizes through stateless
 * lookups, so calls may come in any order and from several threads. A code outside the known set
 * is not an error here: the name lookups answer with a null pointer and the size lookup with 0,
 * which leaves the decision to the caller. Test a name for null before building a std::string from
 * it.
 */
#include "core/nrbf/nrbf_types.h"

namespace com::velmor::core::nrbf {

// Takes the raw byte so that a code read from a stream can be named before it is known to be
// valid. RecordType has a fixed underlying type, so the cast is defined for any byte, including
// those without an enumerator.
const char* RecordTypeName(std::uint8_t code) {
    // There is no default label, which lets compilers warn when a new enumerator lacks its case.
    switch (static_cast<RecordType>(code)) {
        case RecordType::SerializedStreamHeader: return "SerializedStreamHeader";
        case RecordType::ClassWithId: return "ClassWithId";
        case RecordType::SystemClassWithMembers: return "SystemClassWithMembers";
        case RecordType::ClassWithMembers: return "ClassWithMembers";
        case RecordType::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
        case RecordType::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
        case RecordType::BinaryObjectString: return "BinaryObjectString";
        case RecordType::BinaryArray: return "BinaryArray";
        case RecordType::MemberPrimitiveTyped: return "MemberPrimitiveTyped";
        case RecordType::MemberReference: return "MemberReference";
        case RecordType::ObjectNull: return "ObjectNull";
        case RecordType::MessageEnd: return "MessageEnd";
        case RecordType::BinaryLibrary: return "BinaryLibrary";
        case RecordType::ObjectNullMultiple256: return "ObjectNullMultiple256";
        case RecordType::ObjectNullMultiple: return "ObjectNullMultiple";
        case RecordType::ArraySinglePrimitive: return "ArraySinglePrimitive";
        case RecordType::ArraySingleObject: return "ArraySingleObject";
        case RecordType::ArraySingleString: return "ArraySingleString";
        case RecordType::MethodCall: return "MethodCall";
        case RecordType::MethodReturn: return "MethodReturn";
    }
    // Reached by codes without an enumerator, such as 18 to 20, the gap before MethodCall.
    return nullptr;
}

const char* BinaryTypeName(BinaryType type) {
    // Indexed by the enum's value, so the order must follow BinaryType: 5 gives "ObjectArray". A
    // new entry also needs the bound of 8 below raised.
    static const char* names[] = {"Primitive", "String", "Object", "SystemClass",
                                  "Class", "ObjectArray", "StringArray", "PrimitiveArray"};
    auto i = static_cast<unsigned>(type);
    return i < 8 ? names[i] : nullptr;
}

const char* PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean: return "Boolean";
        case PrimitiveType::Byte: return "Byte";
        case PrimitiveType::Char: return "Char";
        case PrimitiveType::Decimal: return "Decimal";
        case PrimitiveType::Double: return "Double";
        case PrimitiveType::Int16: return "Int16";
        case PrimitiveType::Int32: return "Int32";
        case PrimitiveType::Int64: return "Int64";
        case PrimitiveType::SByte: return "SByte";
        case PrimitiveType::Single: return "Single";
        case PrimitiveType::TimeSpan: return "TimeSpan";
        case PrimitiveType::DateTime: return "DateTime";
        case PrimitiveType::UInt16: return "UInt16";
        case PrimitiveType::UInt32: return "UInt32";
        case PrimitiveType::UInt64: return "UInt64";
        case PrimitiveType::Null: return "Null";
        case PrimitiveType::String: return "String";
    }
    return nullptr;
}

const char* BinaryArrayTypeName(BinaryArrayType type) {
    // Same scheme as in BinaryTypeName: the position is the code, so 2 gives "Rectangular", and 6
    // or above gives null.
    static const char* names[] = {"Single", "Jagged", "Rectangular", "SingleOffset", "JaggedOffset",
                                  "RectangularOffset"};
    auto i = static_cast<unsigned>(type);
    return i < 6 ? names[i] : nullptr;
}

bool IsValuePrimitive(std::uint8_t code) {
    // Besides Null (17) and String (18), this shuts out 4, a gap inside the range that
    // PrimitiveType does not define.
    return code >= 1 && code <= 16 && code != 4;
}

// Lets a caller work out the size of a run of values beforehand: ten Int32 values take 10 * 4 = 40
// bytes.
int FixedPrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte: return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: return 8;
        // Null, String and undefined codes land here along with Char and Decimal, so 0 means "no
        // fixed size" and must not be used as a divisor or as a real length.
        default: return 0;
    }
}

// Covers the same fifteen types that IsValuePrimitive accepts; Null, String and undefined codes
// give a null pointer.
const char* BoxedPrimitiveTypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean: return "System.Boolean";
        case PrimitiveType::Byte: return "System.Byte";
        case PrimitiveType::Char: return "System.Char";
        case PrimitiveType::Decimal: return "System.Decimal";
        case PrimitiveType::Double: return "System.Double";
        case PrimitiveType::Int16: return "System.Int16";
        case PrimitiveType::Int32: return "System.Int32";
        case PrimitiveType::Int64: return "System.Int64";
        case PrimitiveType::SByte: return "System.SByte";
        case PrimitiveType::Single: return "System.Single";
        case PrimitiveType::TimeSpan: return "System.TimeSpan";
        case PrimitiveType::DateTime: return "System.DateTime";
        case PrimitiveType::UInt16: return "System.UInt16";
        case PrimitiveType::UInt32: return "System.UInt32";
        case PrimitiveType::UInt64: return "System.UInt64";
        default: return nullptr;
    }
}

}  // namespace com::velmor::core::nrbf
