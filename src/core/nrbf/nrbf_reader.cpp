/*
 * Parses a serialized object graph from a span of bytes into a Document, in one forward pass. Read
 * takes the header and then top-level records up to the end marker; ReadObject, ReadMembers,
 * ReadElements and ReadValue call each other for whatever is nested inside. All of them advance
 * one position and draw on one budget of values, so sizes are checked against the bytes left or
 * the limits before large amounts of memory are reserved. References may point forward, so they
 * are collected on the way and checked after the last record. Malformed input ends the read with
 * an NrbfError that carries a byte offset.
 */
#include "core/nrbf/nrbf_reader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_set>

namespace com::velmor::core::nrbf {
namespace {

std::string Num(long long v) { return std::to_string(v); }

// The number of bytes that follow a UTF-8 lead byte, or -1 when the byte can't start a character.
// For example 0xC3 >> 5 is 6, which gives 1; 0x80 matches no pattern and gives -1.
int Utf8Extra(std::uint8_t lead) {
    return lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
}

// Overlong forms, surrogates and code points past U+10FFFF are refused, so every text of a
// document can be shown as it is.
bool ValidUtf8(const std::uint8_t* p, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
        std::uint8_t c = p[i];
        int extra = Utf8Extra(c);
        // Since i < n, the subtraction can't wrap. The test also keeps the loop below from reading
        // past the end of the text.
        if (extra < 0 || n - i - 1 < static_cast<std::size_t>(extra)) return false;
        // Keeps the lead byte's payload bits; each following byte then adds six. 0xC3 0xA9 gives
        // 3, then 3 * 64 + 0x29 = 233, which is U+00E9.
        std::uint32_t cp = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // The smallest code point that needs each length, indexed by the number of extra bytes.
        // 0xC0 0x80 decodes to 0, below the 0x80 of a two-byte form, and is refused as overlong.
        static constexpr std::uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// Serves for one Read only, which moves the finished document out. It holds a view of the bytes,
// so the caller's buffer must stay alive until Read returns.
class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, const ReaderLimits& limits) : bytes_(bytes), limits_(limits) {}

    Document Read() {
        // Compared before anything is parsed, so an oversized input costs nothing.
        if (bytes_.size() > limits_.maxBytes)
            throw NrbfError(0, "file of " + Num(bytes_.size()) + " bytes is larger than the limit of " +
                                   Num(limits_.maxBytes));
        if (bytes_.empty()) throw NrbfError(0, "empty file: no serialization header");
        std::uint8_t first = U8();
        if (first != 0)
            throw NrbfError(0, "not an object-graph file: the first record must be the serialization header, found " +
                                   Describe(first));
        Note(0, RecordType::SerializedStreamHeader, 0);
        doc_.rootId = I32();
        doc_.headerId = I32();
        // Declarators are evaluated from left to right, so major takes the first four bytes and
        // minor the next four.
        std::int32_t major = I32(), minor = I32();
        // Both numbers have been read by now, so the offset steps back 8 bytes to where major
        // begins.
        if (major != 1 || minor != 0)
            throw NrbfError(pos_ - 8, "unsupported format version " + Num(major) + "." + Num(minor) + ", expected 1.0");
        for (;;) {
            std::size_t at = pos_;
            std::uint8_t code = U8();
            if (code == static_cast<std::uint8_t>(RecordType::MessageEnd)) {
                Note(at, RecordType::MessageEnd, 0);
                // The end marker must be the last byte; anything after it makes the whole input
                // invalid.
                if (pos_ != bytes_.size())
                    throw NrbfError(pos_, Num(bytes_.size() - pos_) + " bytes after the end of the graph");
                break;
            }
            if (code == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
                ReadLibrary(at);
                continue;
            }
            // At the top level only objects, libraries and the end marker may stand. A null, a
            // reference or a lone primitive has meaning only as a member or element.
            if (!StartsObject(code))
                throw NrbfError(at, Describe(code) + " record where an object record or the end was expected");
            ReadObject(at, code, 0);
        }
        // Has to wait for the end marker, since an object may be defined after the records that
        // refer to it.
        CheckReferences();
        return std::move(doc_);
    }

private:
    // --- bounded primitive reads ---
    void Need(std::size_t n) {
        // Compares with what is left instead of adding n to pos_, which could wrap for a huge n.
        // This relies on pos_ never passing the end, so each read must call Need or make the same
        // check before it advances.
        if (bytes_.size() - pos_ < n)
            throw NrbfError(pos_, "file ends early: " + Num(n) + " more bytes needed, " + Num(bytes_.size() - pos_) +
                                      " left");
    }
    std::uint8_t U8() {
        Need(1);
        return bytes_[pos_++];
    }
    template <class T>
    T Fixed() {
        // Checked first, because the copy below has no bounds of its own. Copying also works at
        // any alignment, and values in the stream are not aligned.
        Need(sizeof(T));
        T v;
        std::memcpy(&v, bytes_.data() + pos_, sizeof(T));  // the format is little-endian, as are our targets
        pos_ += sizeof(T);
        return v;
    }
    std::int32_t I32() { return Fixed<std::int32_t>(); }

    // Reads a signed 32-bit count and refuses a negative one, which would turn into a huge number
    // when cast to an unsigned size.
    std::int32_t Count(const char* what) {
        std::size_t at = pos_;
        std::int32_t n = I32();
        if (n < 0) throw NrbfError(at, std::string(what) + " " + Num(n) + " is negative");
        return n;
    }

    // The length prefix holds seven bits per byte, lowest first, and a set top bit means another
    // byte follows. 0xAC 0x02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
    std::string String() {
        std::size_t at = pos_;
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            std::uint8_t b = U8();
            // The fifth byte adds bits 28 and up, and only three of them fit in 31 bits. It may
            // therefore be at most 7.
            if (shift == 28 && (b & 0xF8))
                throw NrbfError(at, "string length is larger than 2^31-1 bytes");
            length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
            if (shift == 28) throw NrbfError(at, "string length runs over five bytes");
        }
        // Checked before the string is built, so a false length can't cause a large allocation or
        // a read past the end.
        if (length > bytes_.size() - pos_)
            throw NrbfError(at, "string of " + Num(length) + " bytes runs past the end of the file (" +
                                    Num(bytes_.size() - pos_) + " bytes left)");
        if (!ValidUtf8(bytes_.data() + pos_, length)) throw NrbfError(pos_, "string is not valid UTF-8");
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return s;
    }

    // --- helpers ---
    static std::string Describe(std::uint8_t code) {
        const char* name = RecordTypeName(code);
        return name ? std::string(name) : "unknown record type " + Num(code);
    }
    static bool StartsObject(std::uint8_t code) {
        switch (static_cast<RecordType>(code)) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: return true;
            default: return false;
        }
    }
    // Adds one entry to the layout list and charges for it, so a file made of many tiny records
    // still runs into the limit. Class and array records are noted before their contents are read,
    // which puts them ahead of the records nested in them.
    void Note(std::size_t at, RecordType type, std::int32_t id) {
        Spend(ReaderLimits::kRecordValues, at);
        doc_.records.push_back({at, type, id});
    }
    void Spend(std::size_t n, std::size_t at) {
        // spent_ never exceeds maxValues, so the subtraction can't wrap, while spent_ + n could.
        // With a limit of 100 and 90 spent, 10 more are accepted and 11 are refused.
        if (n > limits_.maxValues - spent_)
            throw NrbfError(at, "the graph holds more than " + Num(limits_.maxValues) + " values, the limit");
        spent_ += n;
    }
    // Nested records are read by recursion, so this limit is what bounds the use of the call
    // stack. A depth equal to the limit is still allowed.
    void Deeper(int depth, std::size_t at) {
        if (depth > limits_.maxDepth)
            throw NrbfError(at, "records nest deeper than " + Num(limits_.maxDepth) + " levels");
    }

    // --- records ---
    void ReadLibrary(std::size_t at) {
        std::int32_t id = I32();
        std::string name = String();
        // emplace leaves an existing entry alone and reports false, so a second definition is
        // refused and never replaces the first.
        if (!doc_.libraries.emplace(id, std::move(name)).second)
            throw NrbfError(at, "library id " + Num(id) + " is defined twice");
        Note(at, RecordType::BinaryLibrary, id);
    }

    std::int32_t NewId(std::size_t at) {
        std::int32_t id = I32();
        if (doc_.Find(id)) throw NrbfError(at, "object id " + Num(id) + " is used twice");
        return id;
    }

    PrimitiveType ReadPrimitiveType() {
        std::size_t at = pos_;
        std::uint8_t code = U8();
        if (!IsValuePrimitive(code)) throw NrbfError(at, "invalid primitive type " + Num(code));
        return static_cast<PrimitiveType>(code);
    }

    // Only these four kinds carry further data after their type code. For the others nothing may
    // be read here, or every later field would be taken from the wrong place.
    MemberType ReadMemberTypeExtra(BinaryType type) {
        MemberType t;
        t.binaryType = type;
        switch (type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: t.primitive = ReadPrimitiveType(); break;
            case BinaryType::SystemClass: t.className = String(); break;
            case BinaryType::Class:
                t.className = String();
                t.libraryId = I32();
                break;
            default: break;
        }
        return t;
    }

    BinaryType ReadBinaryType() {
        std::size_t at = pos_;
        std::uint8_t code = U8();
        // The range is checked before the cast, so the enum only receives codes from 0 to 7.
        if (code > 7) throw NrbfError(at, "invalid member type " + Num(code));
        return static_cast<BinaryType>(code);
    }

    // Reads one value with no record code in front of it. The type decides both how many bytes are
    // taken and which field of the Value's union is filled, and a later reader must pick that
    // field by the same type.
    Value ReadPrimitive(PrimitiveType type) {
        switch (type) {
            // Any byte other than zero is stored as 1.
            case PrimitiveType::Boolean: return Value::Signed(type, U8() != 0);
            case PrimitiveType::Byte: return Value::Unsigned(type, U8());
            // The cast to a signed byte comes before the widening, so 0xFF is stored as -1 and not
            // as 255.
            case PrimitiveType::SByte: return Value::Signed(type, static_cast<std::int8_t>(U8()));
            case PrimitiveType::Int16: return Value::Signed(type, Fixed<std::int16_t>());
            case PrimitiveType::UInt16: return Value::Unsigned(type, Fixed<std::uint16_t>());
            case PrimitiveType::Int32: return Value::Signed(type, Fixed<std::int32_t>());
            case PrimitiveType::UInt32: return Value::Unsigned(type, Fixed<std::uint32_t>());
            case PrimitiveType::Int64:
            case PrimitiveType::TimeSpan: return Value::Signed(type, Fixed<std::int64_t>());
            case PrimitiveType::UInt64:
            case PrimitiveType::DateTime: return Value::Unsigned(type, Fixed<std::uint64_t>());
            case PrimitiveType::Single: return Value::Real(type, Fixed<float>());
            case PrimitiveType::Double: return Value::Real(type, Fixed<double>());
            case PrimitiveType::Char: return Value::Unsigned(type, ReadChar());
            case PrimitiveType::Decimal: {
                // A decimal is stored as text, which does not fit in a Value. The text goes into a
                // list of the document and the Value holds its index, 0 for the first one.
                doc_.decimals.push_back(String());
                return Value::Unsigned(type, doc_.decimals.size() - 1);
            }
            default: break;
        }
        throw NrbfError(pos_, "invalid primitive type " + Num(static_cast<int>(type)));
    }

    std::uint32_t ReadChar() {
        std::size_t at = pos_;
        std::uint8_t lead = U8();
        int extra = Utf8Extra(lead);
        if (extra < 0) throw NrbfError(at, "character is not valid UTF-8");
        Need(extra);
        // Starts again from the lead byte, which U8 has already passed, so that the whole
        // character is validated. Need has made sure the bytes after it exist.
        if (!ValidUtf8(bytes_.data() + at, extra + 1)) throw NrbfError(at, "character is not valid UTF-8");
        std::uint32_t cp = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
        // Reading through U8 moves the position past the character. 0xE2 0x82 0xAC starts as 2,
        // becomes 2 * 64 + 2 = 130 and ends as 130 * 64 + 44 = 8364, which is U+20AC.
        for (int k = 0; k < extra; ++k) cp = (cp << 6) | (U8() & 0x3F);
        return cp;
    }

    // A member or element that is not an inline primitive. `nulls` receives the run length of a
    // null-multiple record, which only arrays may hold.
    Value ReadValue(int depth, std::int64_t* nulls) {
        // Repeats only for library records: a library may be defined just before the object that
        // needs it, and is not itself a value.
        for (;;) {
            std::size_t at = pos_;
            std::uint8_t code = U8();
            switch (static_cast<RecordType>(code)) {
                case RecordType::BinaryLibrary: ReadLibrary(at); continue;
                case RecordType::ObjectNull: Note(at, RecordType::ObjectNull, 0); return Value::Null();
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    // A class member stands for exactly one value, so ReadMembers passes no
                    // counter and a null run there is refused.
                    if (!nulls) throw NrbfError(at, Describe(code) + " record outside an array");
                    *nulls = code == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple) ? Count("null count")
                                                                                              : U8();
                    Note(at, static_cast<RecordType>(code), 0);
                    // Returns a single null; ReadElements repeats it by the count left in *nulls.
                    return Value::Null();
                }
                case RecordType::MemberReference: {
                    std::int32_t id = I32();
                    Note(at, RecordType::MemberReference, id);
                    // The target may come later in the file, so the id is kept for
                    // CheckReferences, with the offset to report if it never appears.
                    references_.push_back({id, at});
                    return Value::Reference(id);
                }
                case RecordType::MemberPrimitiveTyped: {
                    PrimitiveType type = ReadPrimitiveType();
                    Note(at, RecordType::MemberPrimitiveTyped, 0);
                    // Here the value names its own type, as is needed where the declared type is
                    // not a primitive one.
                    return ReadPrimitive(type);
                }
                default:
                    if (!StartsObject(code)) throw NrbfError(at, Describe(code) + " record where a value was expected");
                    // An object written in place is added to the document like any other, and its
                    // holder receives only a reference to it. This is the step that deepens the
                    // nesting.
                    return Value::Reference(ReadObject(at, code, depth + 1));
            }
        }
    }

    // Reads the object whose record code has just been taken and returns its id. The object joins
    // the document only after its contents, so nested objects are added before the one that holds
    // them.
    std::int32_t ReadObject(std::size_t at, std::uint8_t code, int depth) {
        Deeper(depth, at);
        GraphObject object;
        object.offset = at;
        auto type = static_cast<RecordType>(code);
        switch (type) {
            case RecordType::BinaryObjectString:
                object.id = NewId(at);
                object.body = StringObject{String()};
                Note(at, type, object.id);
                break;
            case RecordType::ClassWithId: {
                object.id = NewId(at);
                std::size_t metaAt = pos_;
                std::int32_t metadataId = I32();
                // The record borrows the class of an earlier object and is not entered in the map
                // itself. If object 5 borrows from object 2, a later object 9 must also name 2,
                // not 5.
                auto it = classByObject_.find(metadataId);
                if (it == classByObject_.end())
                    throw NrbfError(metaAt, "class metadata of object " + Num(metadataId) + " has not been defined");
                Note(at, type, object.id);
                // The index is passed by value, since nested records may add classes and
                // invalidate the iterator.
                object.body = ReadMembers(it->second, depth, at);
                break;
            }
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes: {
                object.id = NewId(at);
                ClassInfo info;
                info.name = String();
                std::size_t countAt = pos_;
                std::int32_t count = Count("member count");
                // Each member name takes at least one byte.
                if (static_cast<std::size_t>(count) > bytes_.size() - pos_)
                    throw NrbfError(countAt, "member count " + Num(count) + " is larger than the rest of the file");
                // Charged before the reserve below. Each object's member values are charged
                // separately in ReadMembers.
                Spend(count, countAt);
                info.memberNames.reserve(count);
                for (std::int32_t i = 0; i < count; ++i) info.memberNames.push_back(String());
                // Without types the file does not say which members are inline primitives, so
                // ReadMembers then expects a record code before every value.
                info.hasMemberTypes = type == RecordType::SystemClassWithMembersAndTypes ||
                                      type == RecordType::ClassWithMembersAndTypes;
                if (info.hasMemberTypes) {
                    std::vector<BinaryType> kinds;
                    kinds.reserve(count);
                    Need(count);
                    // The file lists all type codes first and then the further data of each in the
                    // same order, which is why two passes are needed.
                    for (std::int32_t i = 0; i < count; ++i) kinds.push_back(ReadBinaryType());
                    info.memberTypes.reserve(count);
                    for (BinaryType k : kinds) info.memberTypes.push_back(ReadMemberTypeExtra(k));
                }
                bool system = type == RecordType::SystemClassWithMembers ||
                              type == RecordType::SystemClassWithMembersAndTypes;
                if (!system) {
                    std::size_t libAt = pos_;
                    info.libraryId = I32();
                    // The library must already have been read at this point; unlike object
                    // references, this check is not put off to the end.
                    if (!doc_.libraries.count(info.libraryId))
                        throw NrbfError(libAt, "class " + info.name + " names library " + Num(info.libraryId) +
                                                   ", which the file has not defined");
                }
                Note(at, type, object.id);
                doc_.classes.push_back(std::move(info));
                // Entered before the members are read, so an object nested in this one can already
                // reuse the class by this object's id. The class must be in the table first,
                // because the index is taken from its size.
                classByObject_[object.id] = doc_.classes.size() - 1;
                object.body = ReadMembers(doc_.classes.size() - 1, depth, at);
                break;
            }
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                object.id = NewId(at);
                ArrayObject array;
                std::size_t lengthAt = pos_;
                array.lengths = {Count("array length")};
                // Only the primitive form names its element type in the file. For the other two
                // the record code alone decides it, and a string array's elements are not checked
                // against that type here.
                if (type == RecordType::ArraySinglePrimitive) {
                    array.elementType.binaryType = BinaryType::Primitive;
                    array.elementType.primitive = ReadPrimitiveType();
                } else {
                    array.elementType.binaryType =
                        type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
                }
                Note(at, type, object.id);
                ReadElements(array, array.lengths[0], lengthAt, depth);
                object.body = std::move(array);
                break;
            }
            case RecordType::BinaryArray: {
                object.id = NewId(at);
                ArrayObject array;
                std::size_t shapeAt = pos_;
                std::uint8_t shape = U8();
                // Checked before the cast, so the shape is one of the codes 0 to 5.
                if (shape > 5) throw NrbfError(shapeAt, "invalid array shape " + Num(shape));
                array.shape = static_cast<BinaryArrayType>(shape);
                std::size_t rankAt = pos_;
                std::int32_t rank = I32();
                if (rank < 1 || rank > limits_.maxRank)
                    throw NrbfError(rankAt, "array rank " + Num(rank) + " is outside 1.." + Num(limits_.maxRank));
                std::int64_t total = 1;
                for (std::int32_t r = 0; r < rank; ++r) {
                    std::int32_t n = Count("array length");
                    array.lengths.push_back(n);
                    total = total * n;
                    // Tested after each dimension so that the product stays small: while maxValues
                    // is below 2^32, multiplying by a 31-bit length can't overflow 64 bits.
                    // Lengths 3 and 4 give 12 elements, and a length of 0 gives none.
                    if (total > static_cast<std::int64_t>(limits_.maxValues))
                        throw NrbfError(rankAt, "array of more than " + Num(limits_.maxValues) + " elements");
                }
                // Shapes 3 to 5 carry one lower bound per dimension. For the other shapes the list
                // stays empty, which the list codec tests for.
                if (shape >= 3)
                    for (std::int32_t r = 0; r < rank; ++r) array.lowerBounds.push_back(I32());
                array.elementType = ReadMemberTypeExtra(ReadBinaryType());
                Note(at, type, object.id);
                ReadElements(array, total, rankAt, depth);
                object.body = std::move(array);
                break;
            }
            default: throw NrbfError(at, Describe(code) + " record is not supported");
        }
        // Saved because the object is moved into the document below.
        std::int32_t id = object.id;
        // A fixed charge for each object, on top of its members or elements, so that many empty
        // objects also count towards the limit.
        Spend(ReaderLimits::kObjectValues, at);
        doc_.Add(std::move(object));
        return id;
    }

    ClassObject ReadMembers(std::size_t classIndex, int depth, std::size_t at) {
        ClassObject object;
        object.classIndex = classIndex;
        // Copied: reading members may add classes and move the table.
        const std::size_t count = doc_.classes[classIndex].memberNames.size();
        const bool typed = doc_.classes[classIndex].hasMemberTypes;
        // Charged for each object, since a short record that borrows a large class still takes
        // room for all its members.
        Spend(count, at);
        object.members.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            // A member declared as a primitive is stored as bare bytes, while any other begins
            // with a record code. Mixing up the two would shift every later read.
            if (typed && doc_.classes[classIndex].memberTypes[i].binaryType == BinaryType::Primitive)
                object.members.push_back(ReadPrimitive(doc_.classes[classIndex].memberTypes[i].primitive));
            else
                object.members.push_back(ReadValue(depth, nullptr));
        }
        return object;
    }

    void ReadElements(ArrayObject& array, std::int64_t count, std::size_t lengthAt, int depth) {
        const bool primitive = array.elementType.binaryType == BinaryType::Primitive;
        if (primitive) {
            int size = FixedPrimitiveSize(array.elementType.primitive);
            std::size_t least = size ? size : 1;
            // A size of 0 is counted as one byte per element, the least an element can take.
            // Dividing avoids an overflow that multiplying could cause: at size 4 with 399 bytes
            // left, 99 elements fit and 100 are refused.
            if (static_cast<std::uint64_t>(count) > (bytes_.size() - pos_) / least)
                throw NrbfError(lengthAt, "array of " + Num(count) + " elements is longer than the rest of the file");
            Spend(count, lengthAt);
            array.elements.reserve(count);
            for (std::int64_t i = 0; i < count; ++i) array.elements.push_back(ReadPrimitive(array.elementType.primitive));
            return;
        }
        // The full count is charged at once, nulls included, so a short null run can't expand past
        // the limit.
        Spend(count, lengthAt);
        // Null runs let few bytes stand for many elements, so grow with what is actually read.
        array.elements.reserve(std::min<std::int64_t>(count, bytes_.size() - pos_));
        while (static_cast<std::int64_t>(array.elements.size()) < count) {
            std::size_t at = pos_;
            // Stays -1 unless ReadValue meets a null run, which keeps an ordinary value, counted
            // as 1 below, apart from a run of length 0, which is an error.
            std::int64_t nulls = -1;
            Value v = ReadValue(depth, &nulls);
            if (nulls < 0) nulls = 1;
            if (nulls == 0) throw NrbfError(at, "null run of no elements");
            // With 5 elements declared and 2 read, a run of 3 completes the array and a run of 4
            // is refused, so the array never ends up longer than its declared length.
            if (nulls > count - static_cast<std::int64_t>(array.elements.size()))
                throw NrbfError(at, "null run of " + Num(nulls) + " passes the end of the array");
            if (v.kind == Value::Kind::Null) array.elements.insert(array.elements.end(), nulls, v);
            else array.elements.push_back(v);
        }
    }

    void CheckReferences() {
        for (const auto& [id, at] : references_)
            if (!doc_.Find(id)) throw NrbfError(at, "reference to object " + Num(id) + ", which the file never defines");
        // A root that is missing is reported at byte 1, where the root id stands after the
        // header's record code.
        if (!doc_.Find(doc_.rootId))
            throw NrbfError(1, "the root object " + Num(doc_.rootId) + " is not in the file");
    }

    std::span<const std::uint8_t> bytes_;
    ReaderLimits limits_;
    std::size_t pos_ = 0;
    // Values charged so far against maxValues, for records, objects, member names, members and
    // elements together.
    std::size_t spent_ = 0;
    Document doc_;
    // From the id of an object that carried a class definition to the index of that class in
    // doc_.classes. Indices stay valid when that table grows, where pointers would not.
    std::unordered_map<std::int32_t, std::size_t> classByObject_;
    struct Ref {
        std::int32_t id;
        // The offset of the reference record, not of its target.
        std::size_t at;
    };
    std::vector<Ref> references_;
};

}  // namespace

// Each call uses a fresh Reader, so nothing carries over from one file to the next. The bytes are
// needed only during the call, as the document copies the texts it keeps.
Document ReadDocument(std::span<const std::uint8_t> bytes, const ReaderLimits& limits) {
    return Reader(bytes, limits).Read();
}

}  // namespace com::velmor::core::nrbf
