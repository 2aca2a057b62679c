/*
 * Serializes a document into the binary object-graph stream, breadth first from the root object.
 * Writing an object emits its record and, for what it refers to, a reference plus an entry in a
 * queue that the main loop drains; texts are the exception and are written in place at first use.
 * A set of written ids keeps shared objects and cycles from being repeated, and objects the root
 * cannot reach are left out. An inconsistent graph raises NrbfError, and no partial output is
 * returned.
 */
#include "core/nrbf/nrbf_writer.h"

#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace com::velmor::core::nrbf {
namespace {

// Holds the state of a single run: Write moves the output away and leaves the sets filled, so an
// instance serves one call. The document is held by reference and must outlive it.
class Writer {
public:
    explicit Writer(const Document& doc) : doc_(doc) {}

    std::vector<std::uint8_t> Write() {
        // Checking the root here makes the unchecked dereference in the loop valid, since other
        // ids are queued only after Target has found them.
        if (!doc_.Find(doc_.rootId)) throw NrbfError(0, "the root object " + std::to_string(doc_.rootId) + " is missing");
        Code(RecordType::SerializedStreamHeader);
        I32(doc_.rootId);
        I32(doc_.headerId);
        // The format version: major 1, then minor 0.
        I32(1);
        I32(0);
        queue_.push_back(doc_.rootId);
        while (!queue_.empty()) {
            std::int32_t id = queue_.front();
            queue_.pop_front();
            // Reference queues an id without checking for repeats, so an object named three times
            // may be popped three times; the later pops are skipped here.
            if (!written_.count(id)) WriteObject(*doc_.Find(id));
        }
        Code(RecordType::MessageEnd);
        return std::move(out_);
    }

private:
    void U8(std::uint8_t v) { out_.push_back(v); }
    void Code(RecordType t) { U8(static_cast<std::uint8_t>(t)); }
    // Copies the bytes in host order, which gives the format's little-endian layout on a
    // little-endian host. T must have exactly the width the field has in the stream.
    template <class T>
    void Fixed(T v) {
        std::uint8_t b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        out_.insert(out_.end(), b, b + sizeof(T));
    }
    void I32(std::int32_t v) { Fixed(v); }
    // Prefixes the text with its length in bytes, not characters, seven bits at a time from the
    // low end, with the high bit set while more follow. A length of 300 gives AC 02. The do-while
    // makes an empty text still write its one zero byte.
    void String(const std::string& s) {
        std::uint32_t n = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            U8(n ? b | 0x80 : b);
        } while (n);
        out_.insert(out_.end(), s.begin(), s.end());
    }
    // Encodes one code point as UTF-8 with no length prefix, since the lead byte tells the size:
    // U+20AC becomes E2 82 AC.
    void Char(std::uint32_t cp) {
        if (cp < 0x80) {
            U8(cp);
        } else if (cp < 0x800) {
            U8(0xC0 | (cp >> 6));
            U8(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            U8(0xE0 | (cp >> 12));
            U8(0x80 | ((cp >> 6) & 0x3F));
            U8(0x80 | (cp & 0x3F));
        } else {
            U8(0xF0 | (cp >> 18));
            U8(0x80 | ((cp >> 12) & 0x3F));
            U8(0x80 | ((cp >> 6) & 0x3F));
            U8(0x80 | (cp & 0x3F));
        }
    }

    // Writes the bare value without a type code, so the reader must already know the type. That is
    // why the value's own type has to equal the declared one exactly; a null in a primitive slot
    // throws as well.
    void Primitive(PrimitiveType type, const Value& v) {
        if (v.kind != Value::Kind::Primitive || v.type != type)
            throw NrbfError(out_.size(), std::string("a value does not fit its declared type ") + PrimitiveTypeName(type));
        switch (type) {
            case PrimitiveType::Boolean: U8(v.i ? 1 : 0); break;
            case PrimitiveType::Byte: U8(static_cast<std::uint8_t>(v.u)); break;
            case PrimitiveType::SByte: U8(static_cast<std::uint8_t>(static_cast<std::int8_t>(v.i))); break;
            case PrimitiveType::Int16: Fixed(static_cast<std::int16_t>(v.i)); break;
            case PrimitiveType::UInt16: Fixed(static_cast<std::uint16_t>(v.u)); break;
            case PrimitiveType::Int32: Fixed(static_cast<std::int32_t>(v.i)); break;
            case PrimitiveType::UInt32: Fixed(static_cast<std::uint32_t>(v.u)); break;
            case PrimitiveType::Int64:
            case PrimitiveType::TimeSpan: Fixed(v.i); break;
            case PrimitiveType::UInt64:
            case PrimitiveType::DateTime: Fixed(v.u); break;
            case PrimitiveType::Single: Fixed(static_cast<float>(v.d)); break;
            case PrimitiveType::Double: Fixed(v.d); break;
            case PrimitiveType::Char: Char(static_cast<std::uint32_t>(v.u)); break;
            // A decimal travels as text: v.u is an index into the document's decimals, not the
            // number itself.
            case PrimitiveType::Decimal:
                if (v.u >= doc_.decimals.size()) throw NrbfError(out_.size(), "a decimal value has no text");
                String(doc_.decimals[v.u]);
                break;
            default: throw NrbfError(out_.size(), "a primitive of no value type");
        }
    }

    const GraphObject& Target(std::int32_t id) {
        const GraphObject* o = doc_.Find(id);
        if (!o) throw NrbfError(out_.size(), "reference to object " + std::to_string(id) + ", which the graph lacks");
        return *o;
    }

    // A member or element that is not an inline primitive.
    void Reference(const Value& v) {
        if (v.kind == Value::Kind::Null) {
            Code(RecordType::ObjectNull);
            return;
        }
        // The slot's declaration does not give this value's type, so the type code goes in front
        // of it.
        if (v.kind == Value::Kind::Primitive) {
            Code(RecordType::MemberPrimitiveTyped);
            U8(static_cast<std::uint8_t>(v.type));
            Primitive(v.type, v);
            return;
        }
        const GraphObject& target = Target(v.id);
        // A text record carries its own id, so its first use can stand in place and later uses
        // refer back to it. Other objects are deferred instead of nested, which keeps the call
        // depth constant even for a linked list of 100,000 nodes.
        if (!written_.count(v.id) && std::holds_alternative<StringObject>(target.body)) {
            WriteObject(target);
            return;
        }
        Code(RecordType::MemberReference);
        I32(v.id);
        // The reference may point forward: the target's record follows once the main loop reaches
        // it.
        queue_.push_back(v.id);
    }

    // Picks the shortest record for a run of nulls: nothing for 0, one byte for 1, two bytes for 2
    // to 255, five bytes from 256 on.
    void Nulls(std::int64_t run) {
        while (run > 0) {
            if (run == 1) {
                Code(RecordType::ObjectNull);
                return;
            }
            // The count field is a signed 32-bit number, so a longer run is split across several
            // records.
            std::int64_t n = std::min<std::int64_t>(run, INT32_MAX);
            if (n < 256) {
                Code(RecordType::ObjectNullMultiple256);
                U8(static_cast<std::uint8_t>(n));
            } else {
                Code(RecordType::ObjectNullMultiple);
                I32(static_cast<std::int32_t>(n));
            }
            run -= n;
        }
    }

    // Emits a library once, before the first record that names it. An id of -1 marks a system
    // class, which has no library.
    void Library(std::int32_t id) {
        if (id == -1 || !writtenLibraries_.insert(id).second) return;
        auto it = doc_.libraries.find(id);
        if (it == doc_.libraries.end()) throw NrbfError(out_.size(), "a class names library " + std::to_string(id) + ", which the graph lacks");
        Code(RecordType::BinaryLibrary);
        I32(id);
        String(it->second);
    }

    // Writes the detail that some type codes need after them; String, Object, ObjectArray and
    // StringArray need none.
    void MemberTypeExtra(const MemberType& t) {
        switch (t.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: U8(static_cast<std::uint8_t>(t.primitive)); break;
            case BinaryType::SystemClass: String(t.className); break;
            case BinaryType::Class:
                String(t.className);
                I32(t.libraryId);
                break;
            default: break;
        }
    }

    void WriteObject(const GraphObject& object) {
        // Marked before the body is written, so an object that refers to itself is queued again
        // but then dropped.
        written_.insert(object.id);
        if (auto* s = std::get_if<StringObject>(&object.body)) {
            Code(RecordType::BinaryObjectString);
            I32(object.id);
            String(s->value);
        } else if (auto* c = std::get_if<ClassObject>(&object.body)) {
            WriteClass(object.id, *c);
        } else {
            WriteArray(object.id, std::get<ArrayObject>(object.body));
        }
    }

    void WriteClass(std::int32_t id, const ClassObject& object) {
        const ClassInfo& info = doc_.ClassOf(object);
        // The member loop below indexes memberTypes by member position, and the stream takes the
        // member count from the class, so the sizes must agree before any byte of the record goes
        // out.
        if (object.members.size() != info.memberNames.size() ||
            (info.hasMemberTypes && info.memberTypes.size() != info.memberNames.size()))
            throw NrbfError(out_.size(), "object " + std::to_string(id) + " does not match its class " + info.name);
        // The layout is spelled out once per class. If objects 1 and 5 share a class and 1 came
        // first, 5 is written as ClassWithId, 5, 1, followed by its members.
        auto first = classWrittenAs_.find(object.classIndex);
        if (first != classWrittenAs_.end()) {
            Code(RecordType::ClassWithId);
            I32(id);
            I32(first->second);
        } else {
            // Library records have to come out before the class record starts, or they would land
            // in the middle of it.
            for (const MemberType& t : info.memberTypes)
                if (t.binaryType == BinaryType::Class) Library(t.libraryId);
            Library(info.libraryId);
            bool system = info.libraryId == -1;
            Code(info.hasMemberTypes ? (system ? RecordType::SystemClassWithMembersAndTypes
                                               : RecordType::ClassWithMembersAndTypes)
                                     : (system ? RecordType::SystemClassWithMembers : RecordType::ClassWithMembers));
            I32(id);
            String(info.name);
            I32(static_cast<std::int32_t>(info.memberNames.size()));
            for (const auto& name : info.memberNames) String(name);
            if (info.hasMemberTypes) {
                // All type codes come first, then all details, hence two loops. Members of type
                // Int32, String and a system class give 0 1 3, then 8, then the class name.
                for (const MemberType& t : info.memberTypes) U8(static_cast<std::uint8_t>(t.binaryType));
                for (const MemberType& t : info.memberTypes) MemberTypeExtra(t);
            }
            if (!system) I32(info.libraryId);
            classWrittenAs_[object.classIndex] = id;
        }
        for (std::size_t i = 0; i < object.members.size(); ++i) {
            // Without declared types, even a primitive goes through Reference and so carries its
            // type code.
            if (info.hasMemberTypes && info.memberTypes[i].binaryType == BinaryType::Primitive)
                Primitive(info.memberTypes[i].primitive, object.members[i]);
            else
                Reference(object.members[i]);
        }
    }

    void WriteArray(std::int32_t id, const ArrayObject& array) {
        std::int64_t total = 1;
        // The lengths multiply up to the element count: 2 by 3 needs 6 elements. With no lengths
        // the product would stay 1, so that case is rejected separately.
        for (std::int32_t n : array.lengths) total *= n;
        if (array.lengths.empty() || static_cast<std::int64_t>(array.elements.size()) != total)
            throw NrbfError(out_.size(), "array " + std::to_string(id) + " holds a different number of elements than its lengths say");
        const BinaryType element = array.elementType.binaryType;
        // The compact array records have no room for a shape or lower bounds, so they serve just
        // one-dimensional arrays of the plain Single shape.
        bool single = array.shape == BinaryArrayType::Single && array.lengths.size() == 1;
        if (single && element == BinaryType::Primitive) {
            Code(RecordType::ArraySinglePrimitive);
            I32(id);
            I32(array.lengths[0]);
            U8(static_cast<std::uint8_t>(array.elementType.primitive));
        } else if (single && (element == BinaryType::String || element == BinaryType::Object)) {
            Code(element == BinaryType::String ? RecordType::ArraySingleString : RecordType::ArraySingleObject);
            I32(id);
            I32(array.lengths[0]);
        } else {
            if (element == BinaryType::Class) Library(array.elementType.libraryId);
            Code(RecordType::BinaryArray);
            I32(id);
            U8(static_cast<std::uint8_t>(array.shape));
            I32(static_cast<std::int32_t>(array.lengths.size()));
            for (std::int32_t n : array.lengths) I32(n);
            for (std::int32_t b : array.lowerBounds) I32(b);
            U8(static_cast<std::uint8_t>(element));
            MemberTypeExtra(array.elementType);
        }
        // Primitive elements follow back to back with no record codes, so null runs cannot occur
        // here.
        if (element == BinaryType::Primitive) {
            for (const Value& v : array.elements) Primitive(array.elementType.primitive, v);
            return;
        }
        std::int64_t run = 0;
        for (const Value& v : array.elements) {
            if (v.kind == Value::Kind::Null) {
                ++run;
                continue;
            }
            // Nulls are counted and flushed ahead of the next real element, which keeps positions
            // intact: three nulls and a text become one run record of 3, then the text.
            Nulls(run);
            run = 0;
            Reference(v);
        }
        // Flushes a run that reaches the end of the array; an array of nulls alone is written
        // entirely here.
        Nulls(run);
    }

    const Document& doc_;
    std::vector<std::uint8_t> out_;
    // Ids still to be written; duplicates are allowed.
    std::deque<std::int32_t> queue_;
    std::unordered_set<std::int32_t> written_;
    std::unordered_set<std::int32_t> writtenLibraries_;
    // Maps a class index to the id of the first object written with it, the one whose record holds
    // the layout.
    std::unordered_map<std::size_t, std::int32_t> classWrittenAs_;
};

}  // namespace

std::vector<std::uint8_t> WriteDocument(const Document& document) { return Writer(document).Write(); }

}  // namespace com::velmor::core::nrbf
