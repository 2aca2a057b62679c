#pragma once
#include <cstdint>

// The record and type codes of the MS-NRBF object-graph format.
namespace com::velmor::core::nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryArrayType : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// Null for a code the format does not define.
const char* RecordTypeName(std::uint8_t code);
const char* BinaryTypeName(BinaryType type);
const char* PrimitiveTypeName(PrimitiveType type);
const char* BinaryArrayTypeName(BinaryArrayType type);

// A primitive that may stand as a member value (so neither Null nor String).
bool IsValuePrimitive(std::uint8_t code);
// Bytes a value takes in the stream; 0 for Char and Decimal, whose size varies.
int FixedPrimitiveSize(PrimitiveType type);
// The system type a boxed primitive is written as: "System.Int32" for Int32.
const char* BoxedPrimitiveTypeName(PrimitiveType type);

}  // namespace com::velmor::core::nrbf
